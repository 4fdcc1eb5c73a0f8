// The LibreOffice back end against a real office started for this suite.
#include "FileUrl.h"
#include "RunningOffice.h"
#include "OfficeProcess.h"
#include "UnoContext.h"
#include "UnoStrings.h"
#include "UnoWordBackend.h"
#include "ViewerOpenArgs.h"
#include "WordApplication.h"
#include <QFile>
#include <QGuiApplication>
#include <QUrl>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <gtest/gtest.h>

using namespace css;
using namespace std::chrono_literals;

namespace {

const QString Caption = QStringLiteral("Лабораторная работа");

// One office for the whole suite, started the way a user's would be on
// first use and stopped when the suite ends.
class SharedOffice : public testing::Environment {
public:
    static const UnoOfficeSettings &Settings()
    {
        if (!FLauncher)
            Start();
        return FSettings;
    }

    void TearDown() override
    {
        if (FLauncher) {
            EXPECT_TRUE(StopOfficeGroup(FLauncher->ProcessId()));
        }
    }

private:
    static void Start()
    {
        FSettings = PrivateOfficeSettings(QStringLiteral("shared"), FProfile);
        FLauncher = LaunchedProcess::Launch(FSettings.Program, OfficeArguments(FSettings));
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        UnoWordBackend probe(FSettings);
        for (;;) {
            try {
                probe.Attach();
                return;
            } catch (const OfficeError &) {
                if (std::chrono::steady_clock::now() > deadline)
                    throw std::runtime_error("the shared office never listened");
                std::this_thread::sleep_for(100ms);
            }
        }
    }

    static inline QTemporaryDir FProfile;
    static inline UnoOfficeSettings FSettings;
    static inline std::shared_ptr<LaunchedProcess> FLauncher;
};

const auto *const sharedOffice = testing::AddGlobalTestEnvironment(new SharedOffice);

// The document the shared office has open from that local path, if any.
uno::Reference<frame::XModel> OpenDocument(const QString &path)
{
    const auto found = OpenDocuments(SharedOffice::Settings().PipeName, path);
    return found.empty() ? uno::Reference<frame::XModel>() : found.front();
}

void WriteDocument(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1\\ansi Theory\\par}");
}

// The viewer's sequence against the office in the settings.
void ShowDocument(const UnoOfficeSettings &settings, const QString &path, bool readOnly)
{
    TWordApplication word(std::make_unique<UnoWordBackend>(settings));
    word.Connect();
    word.SetVisible(true);
    word.SetCaption(Caption);
    word.Documents().Open(ViewerOpenArgs(path, readOnly));
    word.Disconnect();
}

struct DocumentCase {
    const char *FileName;
    bool ReadOnly;
};

TEST(UnoWordBackendTest, OpensDocumentsInTheRunningOfficeUnderTheCaption)
{
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/blocklab office XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    const DocumentCase cases[] = {
        {"theory.doc", false},
        {"Теория с пробелами.doc", false},
        {"hash#and%25percent%.doc", false},
        {"read only.doc", true},
    };
    for (const DocumentCase &c : cases) {
        const QString path = folder.filePath(QString::fromUtf8(c.FileName));
        WriteDocument(path);
        ShowDocument(SharedOffice::Settings(), path, c.ReadOnly);
    }
    // Every connect reached the one office: all the documents are open there.
    for (const DocumentCase &c : cases) {
        SCOPED_TRACE(c.FileName);
        const uno::Reference<frame::XModel> model =
            OpenDocument(folder.filePath(QString::fromUtf8(c.FileName)));
        ASSERT_TRUE(model.is());
        EXPECT_EQ(IsReadOnly(model), c.ReadOnly);
        EXPECT_EQ(FrameTitle(model).toStdString(), Caption.toStdString());
    }
}

TEST(UnoWordBackendTest, FileUrlEncodesWhatAPathMayHold)
{
    const QString paths[] = {QStringLiteral("/tmp/a b/Теория.doc"),
                             QStringLiteral("/tmp/#1/100%.doc"), QStringLiteral("/tmp/%41.doc")};
    for (const QString &path : paths) {
        const QString url = FileUrl(path);
        EXPECT_TRUE(url.startsWith(QStringLiteral("file:///"))) << url.toStdString();
        for (QChar c : url.mid(7))
            EXPECT_TRUE(c.unicode() < 0x80 && c != u' ' && c != u'#') << url.toStdString();
        EXPECT_EQ(QUrl(url).toLocalFile(), path);
    }
}

TEST(UnoWordBackendTest, MissingDocumentFailsAndKeepsTheConnection)
{
    TWordApplication word(std::make_unique<UnoWordBackend>(SharedOffice::Settings()));
    word.Connect();
    const QString missing = QDir::tempPath() + QStringLiteral("/blocklab-no-such-Теория.doc");
    try {
        word.Documents().Open(ViewerOpenArgs(missing, false));
        ADD_FAILURE() << "a missing document opened";
    } catch (const Exception &e) {
        EXPECT_FALSE(e.Message().isEmpty());
    }
    EXPECT_TRUE(word.Connected());
    EXPECT_FALSE(OpenDocument(missing).is());
}

struct StartFailureCase {
    const char *Name;
    QString Program;
    QString MessageStart;
};

TEST(UnoWordBackendTest, StartFailuresAreConnectFailures)
{
    const StartFailureCase cases[] = {
        {"not installed", QStringLiteral("/nonexistent/soffice"),
         QStringLiteral("Cannot start /nonexistent/soffice: ")},
        {"launcher that never listens", QStringLiteral("true"),
         QStringLiteral("The office started as true did not answer on pipe ")},
    };
    QTemporaryDir profile;
    for (const StartFailureCase &c : cases) {
        UnoOfficeSettings settings = PrivateOfficeSettings(QStringLiteral("none"), profile);
        settings.Program = c.Program;
        settings.LauncherExitGrace = 300ms;
        TWordApplication word(std::make_unique<UnoWordBackend>(settings));
        try {
            word.Connect();
            ADD_FAILURE() << c.Name << ": connected";
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().startsWith(c.MessageStart)) << e.Message().toStdString();
        }
        EXPECT_FALSE(word.Connected()) << c.Name;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << c.Name;
    }
}

TEST(UnoWordBackendTest, StartsAnOfficeWhenNoneListens)
{
    QTemporaryDir profile;
    ASSERT_TRUE(profile.isValid());
    auto backend = std::make_unique<UnoWordBackend>(PrivateOfficeSettings(QStringLiteral("start"), profile));
    const UnoWordBackend &started = *backend;
    TWordApplication word(std::move(backend));
    word.SetConnectKind(ckRunningOrNew);
    EXPECT_NO_THROW(word.Connect());
    EXPECT_TRUE(word.Connected());
    EXPECT_NE(started.LauncherProcessId(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    word.Disconnect();
    EXPECT_TRUE(StopOfficeGroup(started.LauncherProcessId()));
}

} // namespace
