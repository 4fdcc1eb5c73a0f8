// The LibreOffice back end against a real office started for this suite.
#include "tests/support/MachineSkip.h"
#include "platform/office/uno/FileUrl.h"
#include "tests/platform/office/RunningOffice.h"
#include "tests/platform/office/OfficeProcess.h"
#include "platform/office/uno/OfficePipe.h"
#include "platform/office/uno/OfficeTurn.h"
#include "tests/platform/office/StandInListener.h"
#include "tests/platform/office/DelayingProxy.h"
#include "platform/office/uno/UnoContext.h"
#include "platform/office/uno/UnoStrings.h"
#include "platform/office/uno/UnoWordBackend.h"
#include "tests/platform/office/ViewerOpenArgs.h"
#include "platform/office/WordApplication.h"
#include <QFile>
#include <QProcess>
#include <QCursor>
#include <QGuiApplication>
#include <QTimer>
#include <array>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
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
        if (!FStartTried) {
            FStartTried = true;
            Start();
        }
        return FSettings;
    }

    // The office's process group.
    static pid_t Group()
    {
        Settings();
        return FGroup;
    }

    void TearDown() override
    {
        if (FGroup != 0) {
            EXPECT_TRUE(StopOfficeGroup(FGroup));
        }
    }

private:
    // The program's own start and wait, so an office that ends or falls
    // silent before it answers fails the test at once, saying so; one that
    // fails is ended by it.
    static void Start()
    {
        FSettings = PrivateOfficeSettings(QStringLiteral("shared"), FProfile);
        UnoWordBackend starter(FSettings);
        try {
            starter.Start();
        } catch (const OfficeError &error) {
            throw std::runtime_error("the shared office did not start: " + error.Description.toStdString());
        }
        FGroup = starter.LauncherProcessId();
    }

    static inline QTemporaryDir FProfile;
    static inline UnoOfficeSettings FSettings;
    static inline bool FStartTried = false;
    static inline pid_t FGroup = 0;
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

// The viewer's sequence against the office in the settings: shown and
// captioned, then `open` (nothing while the theory is missing). The
// launcher of the office it started goes to `launcher` as soon as known.
void RunViewer(const UnoOfficeSettings &settings, pid_t *launcher,
               const std::function<void(TWordApplication &)> &open)
{
    auto owned = std::make_unique<UnoWordBackend>(settings);
    const UnoWordBackend &backend = *owned;
    TWordApplication word(std::move(owned));
    word.Connect();
    if (launcher)
        *launcher = backend.LauncherProcessId();
    word.SetVisible(true);
    word.SetCaption(Caption);
    open(word);
    word.Disconnect();
}

void ShowDocument(const UnoOfficeSettings &settings, const QString &path, bool readOnly, pid_t *launcher = nullptr)
{
    RunViewer(settings, launcher,
              [&](TWordApplication &word) { word.Documents().Open(ViewerOpenArgs(path, readOnly)); });
}

void ShowWindow(const UnoOfficeSettings &settings, pid_t *launcher = nullptr)
{
    RunViewer(settings, launcher, [](TWordApplication &) {});
}

// A student hides a window of theirs, where a desktop would have it
// minimised, and presses "Задание": the theory shows in a window of its
// own under the caption, and the student's keeps its title and stays hidden.
void ExpectTheStudentsWindowLeftAlone(const UnoOfficeSettings &settings, const QString &theory,
                                      const uno::Reference<frame::XFrame> &students)
{
    const QString title = WindowTitle(students);
    students->getContainerWindow()->setVisible(false);
    ShowDocument(settings, theory, false);
    const auto shown = OpenDocuments(settings.PipeName, theory);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown.front()->getCurrentController()->getFrame(), students);
    EXPECT_EQ(FrameTitle(shown.front()).toStdString(), Caption.toStdString());
    EXPECT_EQ(WindowTitle(students).toStdString(), title.toStdString());
    EXPECT_FALSE(uno::Reference<awt::XWindow2>(students->getContainerWindow(), uno::UNO_QUERY_THROW)->isVisible())
        << "the student's window was shown";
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

sal_Int32 FrameCount(const uno::Reference<frame::XDesktop2> &desktop)
{
    return uno::Reference<container::XIndexAccess>(desktop->getFrames(), uno::UNO_QUERY_THROW)->getCount();
}

// A document of the user's keeps its title through both paths of the
// viewer; the empty window shown while the theory is missing takes the
// theory once it is there, and a later press finds that frame again.
TEST(UnoWordBackendTest, OnlyTheFramesTheProgramOpensAreCaptioned)
{
    // An office of its own, which has never seen a frame of ours.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const UnoOfficeSettings settings = PrivateOfficeSettings(QStringLiteral("frames"), folder);
    auto owned = std::make_unique<UnoWordBackend>(settings);
    const UnoWordBackend &starter = *owned;
    TWordApplication word(std::move(owned));
    const OfficeGroupGuard guard([&] { return starter.LauncherProcessId(); });
    word.Connect();
    word.Disconnect();

    const QString notes = folder.filePath(QStringLiteral("notes.doc"));
    const QString theory = folder.filePath(QStringLiteral("theory.doc"));
    WriteDocument(notes);
    const uno::Reference<frame::XDesktop2> desktop = InspectDesktop(settings.PipeName);
    const uno::Reference<frame::XModel> own(
        uno::Reference<frame::XComponentLoader>(desktop, uno::UNO_QUERY_THROW)
            ->loadComponentFromURL(ToOUString(FileUrl(QFile::encodeName(notes))), rtl::OUString("_blank"), 0, {}),
        uno::UNO_QUERY_THROW);
    const QString ownTitle = FrameTitle(own);

    ShowWindow(settings);
    EXPECT_EQ(FrameTitle(own).toStdString(), ownTitle.toStdString());
    const sal_Int32 frames = FrameCount(desktop);
    WriteDocument(theory);
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        ShowDocument(settings, theory, false);
        const auto shown = OpenDocuments(settings.PipeName, theory);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(FrameTitle(shown.front()).toStdString(), Caption.toStdString());
        EXPECT_EQ(FrameTitle(own).toStdString(), ownTitle.toStdString());
        EXPECT_EQ(FrameCount(desktop), frames) << "the theory did not go into the window shown for it";
    }
}

// Whatever parts of the office are installed (none, its core alone, core
// and word processor): after the viewer's sequence the theory is shown, or
// nothing of an office the press started is left running. A machine with
// only the office's core gives the middle row; the suite's machine has
// the word processor, so a bare root with the core alone is where that
// row is tried.
TEST(UnoWordBackendTest, NothingStartedIsLeftRunningAfterAFailureWhateverIsInstalled)
{
    for (const QString &program : {QStringLiteral("/nonexistent/soffice"), QStringLiteral("soffice")}) {
        SCOPED_TRACE(program.toStdString());
        QTemporaryDir profile;
        ASSERT_TRUE(profile.isValid());
        const QString theory = profile.filePath(QStringLiteral("theory.doc"));
        WriteDocument(theory);
        UnoOfficeSettings settings = PrivateOfficeSettings(QStringLiteral("parts"), profile);
        settings.Program = program;
        pid_t launcher = 0;
        const OfficeGroupGuard guard([&] { return launcher; });
        try {
            ShowDocument(settings, theory, false, &launcher);
            EXPECT_EQ(OpenDocuments(settings.PipeName, theory).size(), 1u);
        } catch (const Exception &error) {
            if (launcher) {
                EXPECT_TRUE(GroupEnds(launcher, 10s)) << "left running after: " << error.Message().toStdString();
            }
        }
    }
}

// The student closes the theory as from the office's menu: the window the
// office keeps (its start centre) bears the office's title, not ours. The
// student opens a document of their own there, and the window is theirs:
// the next press shows the theory in a window of its own and leaves the
// student's as it is, hidden here where a desktop would have it minimised.
TEST(UnoWordBackendTest, TheCaptionGoesWithTheTheory)
{
    QTemporaryDir profile;
    ASSERT_TRUE(profile.isValid());
    const QString theory = profile.filePath(QStringLiteral("theory.doc"));
    WriteDocument(theory);
    const UnoOfficeSettings settings = PrivateOfficeSettings(QStringLiteral("closed"), profile);
    pid_t launcher = 0;
    const OfficeGroupGuard guard([&] { return launcher; });
    ShowDocument(settings, theory, false, &launcher);
    const auto shown = OpenDocuments(settings.PipeName, theory);
    ASSERT_EQ(shown.size(), 1u);
    const uno::Reference<frame::XFrame> frame = shown.front()->getCurrentController()->getFrame();
    ASSERT_EQ(WindowTitle(frame).toStdString(), Caption.toStdString());
    const uno::Reference<frame::XDispatchHelper> dispatcher =
        frame::DispatchHelper::create(InspectContext(settings.PipeName));
    dispatcher->executeDispatch(uno::Reference<frame::XDispatchProvider>(frame, uno::UNO_QUERY_THROW),
                                rtl::OUString(".uno:CloseDoc"), rtl::OUString(), 0, {});
    EXPECT_TRUE(OpenDocuments(settings.PipeName, theory).empty());
    const QStringList titles = ShownFrameTitles(settings.PipeName);
    EXPECT_FALSE(titles.contains(Caption)) << titles.join('|').toStdString();

    const QString notes = profile.filePath(QStringLiteral("notes.doc"));
    WriteDocument(notes);
    ASSERT_TRUE(frame->getController().is()) << "the office did not keep the theory's window";
    uno::Reference<frame::XComponentLoader>(frame, uno::UNO_QUERY_THROW)
        ->loadComponentFromURL(ToOUString(FileUrl(QFile::encodeName(notes))), rtl::OUString("_self"), 0, {});
    ExpectTheStudentsWindowLeftAlone(settings, theory, frame);
}

// The student writes in the empty window shown while the theory was
// missing: that window is the student's once the theory is there.
TEST(UnoWordBackendTest, TheEmptyWindowTheStudentWroteInIsTheStudents)
{
    QTemporaryDir profile;
    ASSERT_TRUE(profile.isValid());
    const UnoOfficeSettings settings = PrivateOfficeSettings(QStringLiteral("written"), profile);
    pid_t launcher = 0;
    const OfficeGroupGuard guard([&] { return launcher; });
    ShowWindow(settings, &launcher);
    const uno::Reference<frame::XFrame> shown = ShownFrameTitled(settings.PipeName, Caption);
    ASSERT_TRUE(shown.is()) << "no window was shown for the missing theory";
    uno::Reference<text::XTextDocument>(shown->getController()->getModel(), uno::UNO_QUERY_THROW)
        ->getText()
        ->setString(rtl::OUString("notes"));
    const QString theory = profile.filePath(QStringLiteral("theory.doc"));
    WriteDocument(theory);
    ExpectTheStudentsWindowLeftAlone(settings, theory, shown);
}

// Two instances of the program pressing "Задание" at the same moment, no
// office running: one office, one theory window.
TEST(UnoWordBackendTest, TwoPressesAtOnceOpenOneTheoryWindow)
{
    QTemporaryDir profile;
    ASSERT_TRUE(profile.isValid());
    const QString theory = profile.filePath(QStringLiteral("theory.doc"));
    WriteDocument(theory);
    const QString pipeName = PrivateOfficeSettings(QStringLiteral("twice"), profile).PipeName;
    std::array<QProcess, 2> presses;
    std::array<pid_t, 2> launchers{};
    const OfficeGroupGuard first([&] { return launchers[0]; }), second([&] { return launchers[1]; });
    for (QProcess &press : presses)
        press.start(QStringLiteral(BLOCKLAB_THEORY_PRESS), {pipeName, profile.path(), theory, Caption});
    for (size_t i = 0; i < presses.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(presses[i].waitForFinished(90000));
        launchers[i] = presses[i].readAllStandardOutput().trimmed().toInt();
        EXPECT_EQ(presses[i].exitCode(), 0) << presses[i].readAllStandardError().toStdString();
    }
    EXPECT_TRUE(launchers[0] == 0 || launchers[1] == 0) << "two offices were started";
    EXPECT_EQ(OpenDocuments(pipeName, theory).size(), 1u);
    EXPECT_EQ(ShownFrameTitles(pipeName).join('|').toStdString(), Caption.toStdString());
}

// Display managers and remote sessions still give "C" or no locale at all;
// the office we start must open a Cyrillic path all the same.
TEST(UnoWordBackendTest, AnOfficeStartedUnderAnySessionLocaleOpensACyrillicPath)
{
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/blocklab папка XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    for (const char *lang : {static_cast<const char *>(nullptr), "C", "POSIX", "C.UTF-8"}) {
        SCOPED_TRACE(lang ? lang : "LANG unset");
        // One each: a stopped office leaves its lock file beside the document.
        const QString path = folder.filePath(QStringLiteral("Теория %1.doc").arg(lang ? lang : "без LANG"));
        WriteDocument(path);
        unsetenv("LC_ALL");
        unsetenv("LC_CTYPE");
        if (lang)
            setenv("LANG", lang, 1);
        else
            unsetenv("LANG");
        QTemporaryDir profile;
        auto owned = std::make_unique<UnoWordBackend>(PrivateOfficeSettings(QStringLiteral("locale"), profile));
        const UnoWordBackend &backend = *owned;
        TWordApplication word(std::move(owned));
        const OfficeGroupGuard guard([&] { return backend.LauncherProcessId(); });
        try {
            word.Connect();
            word.Documents().Open(ViewerOpenArgs(path, false));
            EXPECT_EQ(OpenDocuments(PrivateOfficeSettings(QStringLiteral("locale"), profile).PipeName, path).size(), 1u);
        } catch (const Exception &error) {
            ADD_FAILURE() << error.Message().toStdString();
        }
        word.Disconnect();
    }
    unsetenv("LANG");
}

// Locales compiled into a private folder, for the offices started with
// LOCPATH on it: Debian's locales ship the sources, not the compiled ones.
class PrivateLocales {
public:
    explicit PrivateLocales(std::initializer_list<std::pair<const char *, const char *>> localesAndCharsets)
    {
        for (const auto &[locale, charset] : localesAndCharsets) {
            const QString name = QStringLiteral("%1.%2").arg(QLatin1String(locale), QLatin1String(charset));
            if (QProcess::execute(QStringLiteral("localedef"),
                                  {QStringLiteral("-i"), QLatin1String(locale), QStringLiteral("-f"),
                                   QLatin1String(charset), FFolder.filePath(name)})
                == 0)
                FNames << name;
        }
    }
    QString Path() const { return FFolder.path(); }
    const QStringList &Names() const { return FNames; }

private:
    QTemporaryDir FFolder;
    QStringList FNames;
};

// The student's own office, started under that LANG as a desktop starts
// it, leading a process group of its own; its launcher's id.
pid_t StartStudentsOffice(const QString &pipeName, const QTemporaryDir &profile, const QString &lang,
                          const QString &localePath)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"LC_ALL", "LC_CTYPE", "LANGUAGE"})
        environment.remove(QLatin1String(variable));
    environment.insert(QStringLiteral("LANG"), lang);
    environment.insert(QStringLiteral("LOCPATH"), localePath);
    QProcess office;
    office.setProgram(QStringLiteral("setsid"));
    office.setArguments({QStringLiteral("soffice"), QStringLiteral("--headless"), QStringLiteral("--norestore"),
                         QStringLiteral("-env:UserInstallation=") +
                             QUrl::fromLocalFile(profile.path()).toString(QUrl::FullyEncoded),
                         QStringLiteral("--accept=%1;urp;").arg(OfficePipeDescription(pipeName))});
    office.setProcessEnvironment(environment);
    office.setStandardOutputFile(QProcess::nullDevice());
    office.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!office.startDetached(&pid))
        return 0;
    for (const auto deadline = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < deadline;
         std::this_thread::sleep_for(50ms))
        if (OfficeAccepts(pipeName))
            break;
    return static_cast<pid_t>(pid);
}

// The student's office may run in any locale: the theory, at a Cyrillic
// path, opens in it all the same, once, and a second press finds it.
TEST(UnoWordBackendTest, TheStudentsOfficeInAnyLocaleOpensACyrillicPath)
{
    const PrivateLocales cyrillic{{"ru_RU", "KOI8-R"}, {"ru_RU", "CP1251"}};
    if (cyrillic.Names().size() != 2)
        SKIP_FOR_MACHINE("localedef cannot compile ru_RU.KOI8-R and ru_RU.CP1251");
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/blocklab папка XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    for (const QString &lang : QStringList{QStringLiteral("C"), QStringLiteral("POSIX")} + cyrillic.Names()) {
        SCOPED_TRACE(lang.toStdString());
        const QString path = folder.filePath(QStringLiteral("Теория %1.doc").arg(lang));
        WriteDocument(path);
        QTemporaryDir profile;
        UnoOfficeSettings settings = PrivateOfficeSettings(QStringLiteral("students"), profile);
        settings.Program = QStringLiteral("/nonexistent/soffice");
        pid_t office = 0;
        const OfficeGroupGuard guard([&] { return office; });
        office = StartStudentsOffice(settings.PipeName, profile, lang, cyrillic.Path());
        ASSERT_NE(office, 0);
        for (int press = 1; press <= 2; ++press) {
            SCOPED_TRACE(press);
            try {
                ShowDocument(settings, path, false);
            } catch (const Exception &error) {
                ADD_FAILURE() << error.Message().toStdString();
            }
        }
        const QStringList titles = ShownFrameTitles(settings.PipeName);
        EXPECT_EQ(titles.join('|').toStdString(), Caption.toStdString());
    }
}

// What the office cannot open (here a folder): the failure comes at once,
// and the empty window shown for the theory does not stay under its caption.
TEST(UnoWordBackendTest, ADocumentTheOfficeCannotOpenFailsAtOnceAndLeavesNoWindowCaptioned)
{
    QTemporaryDir profile;
    ASSERT_TRUE(profile.isValid());
    const QString path = profile.filePath(QStringLiteral("Теория.doc"));
    ASSERT_TRUE(QDir().mkpath(path));
    const UnoOfficeSettings settings = PrivateOfficeSettings(QStringLiteral("unnamed"), profile);
    auto owned = std::make_unique<UnoWordBackend>(settings);
    const UnoWordBackend &backend = *owned;
    TWordApplication word(std::move(owned));
    const OfficeGroupGuard guard([&] { return backend.LauncherProcessId(); });
    word.Connect();
    word.SetVisible(true);
    word.SetCaption(Caption);
    const auto asked = std::chrono::steady_clock::now();
    try {
        word.Documents().Open(ViewerOpenArgs(path, false));
        ADD_FAILURE() << "opened";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Текстовый редактор не смог открыть документ ") + path);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 2s);
    // Read before the release, which asks the office this press started and
    // that shows nothing to quit.
    EXPECT_FALSE(ShownFrameTitles(settings.PipeName).contains(Caption));
    word.Disconnect();
}

TEST(UnoWordBackendTest, FileUrlEncodesThePathsBytes)
{
    const std::pair<QByteArray, QString> cases[] = {
        {"/tmp/a b/\xd0\xa2\xd0\xb5\xd0\xbe\xd1\x80\xd0\xb8\xd1\x8f.doc", // "Теория.doc" in UTF-8
         QStringLiteral("file:///tmp/a%20b/%D0%A2%D0%B5%D0%BE%D1%80%D0%B8%D1%8F.doc")},
        {"/tmp/#1/100%.doc", QStringLiteral("file:///tmp/%231/100%25.doc")},
        {"/tmp/%41.doc", QStringLiteral("file:///tmp/%2541.doc")},
        {"/tmp/a;b?c=d&e+f", QStringLiteral("file:///tmp/a%3Bb%3Fc%3Dd%26e%2Bf")},
        {"/tmp/\xff\xfe.doc", QStringLiteral("file:///tmp/%FF%FE.doc")}, // no UTF-8 at all
        {"/tmp/~user/x_y-z.doc", QStringLiteral("file:///tmp/~user/x_y-z.doc")},
    };
    for (const auto &[path, url] : cases)
        EXPECT_EQ(FileUrl(path).toStdString(), url.toStdString()) << path.toStdString();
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

// Works at full speed for the seconds given, silent on the pipe, as a
// first start building its profile on a loaded machine.
QByteArray BusyFor(int seconds)
{
    return "end=$(($(date +%s) + " + QByteArray::number(seconds) + "))\n"
           "while [ \"$(date +%s)\" -lt \"$end\" ]; do :; done";
}

TEST(UnoWordBackendTest, StartFailuresAreConnectFailuresAndEndTheOfficeStarted)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A launcher that runs on and never listens, idle as a hung office or
    // working without end.
    const QString hung = OfficeScript(folder, QStringLiteral("hung-office"), "exec sleep 600");
    const QString busy = OfficeScript(folder, QStringLiteral("busy-office"), BusyFor(600));
    const struct {
        const char *Name;
        QString Program;
        QString MessageStart;
    } cases[] = {
        {"not installed", QStringLiteral("/nonexistent/soffice"),
         QStringLiteral("Cannot start /nonexistent/soffice: ")},
        {"launcher that never listens", QStringLiteral("true"),
         QStringLiteral("The office started as true ended without answering on pipe ")},
        {"office that never listens", hung,
         QStringLiteral("The office started as %1 stopped working before it answered on pipe ").arg(hung)},
        {"office working past the cap", busy,
         QStringLiteral("The office started as %1 stopped working before it answered on pipe ").arg(busy)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        UnoOfficeSettings settings = PrivateOfficeSettings(QStringLiteral("none"), folder);
        settings.Program = c.Program;
        settings.LauncherExitGrace = 300ms;
        settings.StartSilenceLimit = 800ms;
        settings.StartCap = 2s;
        auto owned = std::make_unique<UnoWordBackend>(settings);
        const UnoWordBackend &backend = *owned;
        TWordApplication word(std::move(owned));
        const OfficeGroupGuard guard([&] { return backend.LauncherProcessId(); });
        const auto started = std::chrono::steady_clock::now();
        try {
            word.Connect();
            ADD_FAILURE() << "connected";
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().startsWith(c.MessageStart)) << e.Message().toStdString();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, settings.StartCap + 2s);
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

// Silent on its pipe for longer than the start's silence limit, but
// working: the start waits for it.
TEST(UnoWordBackendTest, StartWaitsForALaunchedOfficeWhileItWorks)
{
    QTemporaryDir profile;
    ASSERT_TRUE(profile.isValid());
    UnoOfficeSettings settings = PrivateOfficeSettings(QStringLiteral("busy"), profile);
    settings.Program = OfficeScript(profile, QStringLiteral("busy-then-office"), BusyFor(3) + "\nexec soffice \"$@\"");
    settings.StartSilenceLimit = 1s;
    auto backend = std::make_unique<UnoWordBackend>(settings);
    const UnoWordBackend &started = *backend;
    TWordApplication word(std::move(backend));
    const OfficeGroupGuard guard([&] { return started.LauncherProcessId(); });
    EXPECT_NO_THROW(word.Connect());
    EXPECT_TRUE(word.Connected());
    word.Disconnect();
}

// The handshake and the first calls answered each within the call's
// silence limit, all of them together far beyond it: the theory opens.
TEST(UnoWordBackendTest, AnOfficeAnsweringSlowlyOpensTheTheory)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("slowly.doc"));
    WriteDocument(path);
    UnoOfficeSettings settings = SharedOffice::Settings();
    settings.PipeName += QStringLiteral("-slow");
    settings.Program = QStringLiteral("/nonexistent/soffice");
    settings.CallSilenceLimit = 1s;
    const DelayingProxy slow(settings.PipeName, SharedOffice::Settings().PipeName, 600ms, 8);
    ASSERT_TRUE(slow.Listening);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_NO_THROW(ShowDocument(settings, path, false));
    EXPECT_GT(std::chrono::steady_clock::now() - started, 3 * settings.CallSilenceLimit);
    EXPECT_TRUE(OpenDocument(path).is());
}

// An office that accepts but is stopped (SIGSTOP) fails within the call's
// silence limit, and no second office is started beside it.
TEST(UnoWordBackendTest, AStoppedOfficeFailsInTimeAndNoSecondOneStarts)
{
    UnoOfficeSettings settings = SharedOffice::Settings();
    settings.Program = QStringLiteral("/nonexistent/soffice");
    settings.CallSilenceLimit = 1s;
    const struct Stopped {
        pid_t Group;
        explicit Stopped(pid_t group) : Group(group) { EXPECT_EQ(kill(-Group, SIGSTOP), 0); }
        ~Stopped() { kill(-Group, SIGCONT); }
    } stopped(SharedOffice::Group());
    auto owned = std::make_unique<UnoWordBackend>(settings);
    const UnoWordBackend &backend = *owned;
    TWordApplication word(std::move(owned));
    const auto started = std::chrono::steady_clock::now();
    try {
        word.Connect();
        ADD_FAILURE() << "connected";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message().toStdString(),
                  QStringLiteral("An office accepts on pipe %1 but does not answer; no second one is started")
                      .arg(settings.PipeName)
                      .toStdString());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, settings.CallSilenceLimit + 2s);
    EXPECT_EQ(backend.LauncherProcessId(), 0);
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

// A locked-down lab account: the office's usual profile cannot be written,
// so the office we start gets one it can write, and the document opens.
// Root writes every folder, so the read-only ones are tried when the suite
// runs this as an ordinary user.
TEST(UnoWordBackendTest, AnOfficeStartedWhereItsProfileCannotBeWrittenOpensTheDocument)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString blockedHome = folder.filePath(QStringLiteral("blocked"));
    const QString readOnlyHome = folder.filePath(QStringLiteral("read-only"));
    ASSERT_TRUE(QDir().mkpath(blockedHome));
    ASSERT_TRUE(QDir().mkpath(readOnlyHome));
    ASSERT_TRUE(QFile(blockedHome + QStringLiteral("/.config")).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::setPermissions(readOnlyHome, QFile::ReadOwner | QFile::ExeOwner));
    struct Case {
        const char *Name;
        QString Home, ConfigHome;
    };
    std::vector<Case> cases = {{"a file in the configuration folder's place", blockedHome, {}}};
    if (access(QFile::encodeName(readOnlyHome).constData(), W_OK) != 0)
        cases.push_back({"a read-only home", readOnlyHome, {}});
    if (const char *rootOwned = std::getenv("BLOCKLAB_ROOT_OWNED_DOCUMENT"))
        cases.push_back({"a configuration folder not the user's", readOnlyHome,
                         QFileInfo(QString::fromLocal8Bit(rootOwned)).path()});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir runtime;
        ASSERT_TRUE(runtime.isValid());
        // One each: a stopped office leaves its lock file beside the document.
        const QString path = runtime.filePath(QStringLiteral("theory.doc"));
        WriteDocument(path);
        const QByteArray home = qgetenv("HOME"), configHome = qgetenv("XDG_CONFIG_HOME"),
                         runtimeDir = qgetenv("XDG_RUNTIME_DIR");
        qputenv("HOME", QFile::encodeName(c.Home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(c.ConfigHome));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        UnoOfficeSettings settings = PrivateOfficeSettings(QStringLiteral("profile"), runtime);
        settings.ExtraArguments = {QStringLiteral("--headless")};
        auto owned = std::make_unique<UnoWordBackend>(settings);
        const UnoWordBackend &backend = *owned;
        TWordApplication word(std::move(owned));
        const OfficeGroupGuard guard([&] { return backend.LauncherProcessId(); });
        try {
            word.Connect();
            word.Documents().Open(ViewerOpenArgs(path, false));
            EXPECT_EQ(OpenDocuments(settings.PipeName, path).size(), 1u);
        } catch (const Exception &error) {
            ADD_FAILURE() << error.Message().toStdString();
        }
        word.Disconnect();
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", configHome);
        qputenv("XDG_RUNTIME_DIR", runtimeDir);
        EXPECT_TRUE(QFileInfo(runtime.filePath(QStringLiteral("blocklab-office-%1/user").arg(getuid()))).isDir())
            << "the office's profile is not in the runtime folder";
    }
}

// Settings for a pipe that no office listens on, which a test fills itself.
UnoOfficeSettings StandInSettings(const char *name)
{
    UnoOfficeSettings settings;
    settings.PipeName = QStringLiteral("blocklab-test-%1-%2").arg(QString::fromLatin1(name)).arg(getpid());
    settings.Program = QStringLiteral("/nonexistent/soffice");
    settings.CallSilenceLimit = 700ms;
    return settings;
}

// The most memory this process has held at once, in KiB.
long PeakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

TEST(UnoWordBackendTest, PeersThatNeverAnswerHangUpOrLieFailInTimeWithinBoundedMemory)
{
    struct Case {
        const char *Name;
        StandInListener::Behaviour Behaviour;
        std::uint32_t Status;
    } cases[] = {
        {"never answers", StandInListener::NeverAnswers, OfficeStatus::TimedOut},
        // Our first write finds the line closed: no SIGPIPE may end us.
        {"hangs up", StandInListener::ClosesAtOnce, OfficeStatus::Disconnected},
        // Refused at its header, before a byte of the block is kept.
        {"announces 1.3 GB", StandInListener::AnnouncesHugeBlock, OfficeStatus::Disconnected},
        {"sends random bytes", StandInListener::SendsRandomBytes, OfficeStatus::Disconnected},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const UnoOfficeSettings settings = StandInSettings("peer");
        const StandInListener peer(settings.PipeName, c.Behaviour);
        ASSERT_TRUE(peer.Listening);
        // While we wait, our event loop runs (the busy cursor over it is the
        // component's, WordApplicationTest).
        bool loopRan = false;
        QTimer::singleShot(100ms, [&] { loopRan = true; });
        UnoWordBackend backend(settings);
        const long peakBefore = PeakResidentKiB();
        const auto started = std::chrono::steady_clock::now();
        try {
            backend.Attach();
            ADD_FAILURE() << "attached";
        } catch (const OfficeError &error) {
            EXPECT_EQ(error.Status, c.Status) << error.Description.toStdString();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, settings.CallSilenceLimit + 2s);
        EXPECT_LT(PeakResidentKiB() - peakBefore, 8 * 1024) << "KiB more at the peak";
        if (c.Behaviour == StandInListener::NeverAnswers) {
            EXPECT_TRUE(loopRan);
        }
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

// Another program holding the turn is waited for the turn's own limit, not
// a start's or a call's.
TEST(UnoWordBackendTest, AHeldTurnIsWaitedForItsOwnLimit)
{
    UnoOfficeSettings settings = StandInSettings("turn");
    settings.TurnWaitLimit = 400ms;
    settings.StartCap = 1ms;
    settings.CallSilenceLimit = settings.StartSilenceLimit = 10s;
    OfficeTurn otherProgram(settings.PipeName);
    ASSERT_TRUE(otherProgram.TryTake());
    UnoWordBackend backend(settings);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_THROW(backend.Attach(), OfficeError) << "nobody listens on the pipe";
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, settings.TurnWaitLimit);
    EXPECT_LT(waited, settings.TurnWaitLimit + 2s);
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
        SKIP_FOR_MACHINE("making a socket of another user needs root");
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
