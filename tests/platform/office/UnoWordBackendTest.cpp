// The LibreOffice back end against a real office started for this suite.
#include "FileUrl.h"
#include "RunningOffice.h"
#include "OfficeProcess.h"
#include "OfficePipe.h"
#include "StandInListener.h"
#include "UnoContext.h"
#include "UnoStrings.h"
#include "UnoWordBackend.h"
#include "ViewerOpenArgs.h"
#include "WordApplication.h"
#include <QFile>
#include <QCursor>
#include <QGuiApplication>
#include <QTimer>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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
        // In the student's words: none of the office's source paths.
        EXPECT_EQ(e.Message(), QStringLiteral("Текстовый редактор не смог открыть документ ") + missing);
    }
    EXPECT_TRUE(word.Connected());
    EXPECT_FALSE(OpenDocument(missing).is());
}

// A launcher that runs on and never listens, as a hung office would.
QString HungOffice(const QTemporaryDir &folder)
{
    const QString path = folder.filePath(QStringLiteral("hung-office"));
    QFile script(path);
    EXPECT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexec sleep 600\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

TEST(UnoWordBackendTest, StartFailuresAreConnectFailuresAndEndTheOfficeStarted)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString hung = HungOffice(folder);
    const struct {
        const char *Name;
        QString Program;
        QString MessageStart;
    } cases[] = {
        {"not installed", QStringLiteral("/nonexistent/soffice"),
         QStringLiteral("Cannot start /nonexistent/soffice: ")},
        {"launcher that never listens", QStringLiteral("true"),
         QStringLiteral("The office started as true did not answer on pipe ")},
        {"office that never listens", hung,
         QStringLiteral("The office started as %1 did not listen on pipe ").arg(hung)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        UnoOfficeSettings settings = PrivateOfficeSettings(QStringLiteral("none"), folder);
        settings.Program = c.Program;
        settings.LauncherExitGrace = 300ms;
        settings.StartTimeout = 800ms;
        auto owned = std::make_unique<UnoWordBackend>(settings);
        const UnoWordBackend &backend = *owned;
        TWordApplication word(std::move(owned));
        const OfficeGroupGuard guard([&] { return backend.LauncherProcessId(); });
        try {
            word.Connect();
            ADD_FAILURE() << "connected";
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().startsWith(c.MessageStart)) << e.Message().toStdString();
        }
        EXPECT_FALSE(word.Connected());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // What was started and given up on is gone, without the guard's help.
        if (const pid_t launcher = backend.LauncherProcessId()) {
            EXPECT_TRUE(GroupEnds(launcher, 5s));
        }
    }
}

TEST(UnoWordBackendTest, StartsAnOfficeWhenNoneListens)
{
    QTemporaryDir profile;
    ASSERT_TRUE(profile.isValid());
    auto backend = std::make_unique<UnoWordBackend>(PrivateOfficeSettings(QStringLiteral("start"), profile));
    const UnoWordBackend &started = *backend;
    TWordApplication word(std::move(backend));
    const OfficeGroupGuard guard([&] { return started.LauncherProcessId(); });
    word.SetConnectKind(ckRunningOrNew);
    EXPECT_NO_THROW(word.Connect());
    EXPECT_TRUE(word.Connected());
    EXPECT_NE(started.LauncherProcessId(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    word.Disconnect();
}

// AutoQuit off, as the main window sets it: the office the component started
// goes on running with the document open once the component is gone, as it
// is when the program ends. Turning AutoQuit on is refused.
TEST(UnoWordBackendTest, TheOfficeStartedOutlivesTheComponentWithItsDocument)
{
    QTemporaryDir profile, folder;
    ASSERT_TRUE(profile.isValid());
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("theory.doc"));
    WriteDocument(path);
    const UnoOfficeSettings settings = PrivateOfficeSettings(QStringLiteral("outlives"), profile);
    pid_t launcher = 0;
    const OfficeGroupGuard guard([&] { return launcher; });
    {
        auto backend = std::make_unique<UnoWordBackend>(settings);
        const UnoWordBackend &started = *backend;
        TWordApplication word(std::move(backend));
        word.SetAutoQuit(false);
        EXPECT_THROW(word.SetAutoQuit(true), Exception);
        word.Connect();
        launcher = started.LauncherProcessId();
        ASSERT_NE(launcher, 0) << "the component attached to an office it did not start";
        word.Documents().Open(ViewerOpenArgs(path, false));
    }
    EXPECT_FALSE(GroupEnds(launcher, 2s)) << "the office ended with the component";
    EXPECT_EQ(OpenDocuments(settings.PipeName, path).size(), 1u);
}

// Documents the user cannot write open read-only, others for editing.
// Root writes everything, so the suite runs this again as an ordinary user
// and hands it a root-owned document (BLOCKLAB_ROOT_OWNED_DOCUMENT).
TEST(UnoWordBackendTest, OpensWhatTheUserCannotWriteReadOnly)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString writable = folder.filePath(QStringLiteral("writable.doc"));
    WriteDocument(writable);
    struct Case {
        QString Path;
        bool ReadOnly;
    };
    std::vector<Case> cases = {{writable, false}};
    if (const char *rootOwned = std::getenv("BLOCKLAB_ROOT_OWNED_DOCUMENT")) {
        const QString path = QString::fromLocal8Bit(rootOwned);
        ASSERT_NE(access(QFile::encodeName(path).constData(), W_OK), 0) << "the document is writable";
        cases.push_back({path, true});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        ShowDocument(SharedOffice::Settings(), c.Path, false); // ReadOnly False, as the viewer asks
        const uno::Reference<frame::XModel> model = OpenDocument(c.Path);
        ASSERT_TRUE(model.is());
        EXPECT_EQ(IsReadOnly(model), c.ReadOnly);
        EXPECT_EQ(FrameTitle(model).toStdString(), Caption.toStdString());
    }
}

// Settings for a pipe that no office listens on, which a test fills itself.
UnoOfficeSettings StandInSettings(const char *name)
{
    UnoOfficeSettings settings;
    settings.PipeName = QStringLiteral("blocklab-test-%1-%2").arg(QString::fromLatin1(name)).arg(getpid());
    settings.Program = QStringLiteral("/nonexistent/soffice");
    settings.AnswerTimeout = 700ms;
    return settings;
}

TEST(UnoWordBackendTest, PeersThatNeverAnswerOrHangUpFailInTime)
{
    struct Case {
        const char *Name;
        StandInListener::Behaviour Behaviour;
        std::uint32_t Status;
    } cases[] = {
        {"never answers", StandInListener::NeverAnswers, OfficeStatus::TimedOut},
        // Our first write finds the line closed: no SIGPIPE may end us.
        {"hangs up", StandInListener::ClosesAtOnce, OfficeStatus::Disconnected},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const UnoOfficeSettings settings = StandInSettings("peer");
        const StandInListener peer(settings.PipeName, c.Behaviour);
        ASSERT_TRUE(peer.Listening);
        // While we wait, our event loop runs under the wait cursor.
        std::optional<Qt::CursorShape> cursorWhileWaiting;
        QTimer::singleShot(100ms, [&] {
            if (const QCursor *cursor = QGuiApplication::overrideCursor())
                cursorWhileWaiting = cursor->shape();
        });
        UnoWordBackend backend(settings);
        const auto started = std::chrono::steady_clock::now();
        try {
            backend.Attach();
            ADD_FAILURE() << "attached";
        } catch (const OfficeError &error) {
            EXPECT_EQ(error.Status, c.Status) << error.Description.toStdString();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, settings.AnswerTimeout + 2s);
        if (c.Behaviour == StandInListener::NeverAnswers) {
            EXPECT_EQ(cursorWhileWaiting, Qt::WaitCursor);
        }
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

// Binds a socket at the path; it is only a file in the folder, nobody listens.
bool BindSocketAt(const QByteArray &path)
{
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), path.size());
    const bool bound = ::bind(s, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(s);
    return bound;
}

TEST(UnoWordBackendTest, RefusesAPipeThatIsNotASocketOfOurs)
{
    if (getuid() != 0)
        GTEST_SKIP() << "making a socket of another user needs root";
    const UnoOfficeSettings settings = StandInSettings("foreign");
    const QByteArray path = QFile::encodeName(OfficePipePath(settings.PipeName));
    const QByteArray ours = path + "-ours";
    struct Case {
        const char *Name;
        std::function<bool()> Plant;
    } cases[] = {
        {"socket of another user", [&] { return BindSocketAt(path) && chown(path.constData(), 65534, 65534) == 0; }},
        {"regular file", [&] { return QFile(QString::fromLocal8Bit(path)).open(QIODevice::WriteOnly); }},
        {"link to a socket of ours", [&] { return BindSocketAt(ours) && symlink(ours.constData(), path.constData()) == 0; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(c.Plant());
        UnoWordBackend backend(settings);
        // Start refuses before it runs anything (its program does not exist).
        for (const auto &reach : {std::function<void()>([&] { backend.Attach(); }),
                                  std::function<void()>([&] { backend.Start(); })}) {
            try {
                reach();
                ADD_FAILURE() << "reached";
            } catch (const OfficeError &error) {
                EXPECT_EQ(error.Status, OfficeStatus::AccessDenied) << error.Description.toStdString();
            }
        }
        EXPECT_EQ(backend.LauncherProcessId(), 0);
        ::unlink(path.constData());
        ::unlink(ours.constData());
    }
}

} // namespace
