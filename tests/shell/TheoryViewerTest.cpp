// "Задание" against a real office: started by the command, the document
// beside the executable opened for editing under the caption, a missing
// document or a folder of its name, and no office at all.
#include "platform/application/Application.h"
#include "platform/controls/BitBtn.h"
#include "shell/Lab1.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/platform/office/RunningOffice.h"
#include "tests/platform/office/OfficeProcess.h"
#include "lab/Unit2.h"
#include "platform/office/WordApplication.h"
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class TheoryViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RemoveDocument();
        app.CreateForm(Form1);
        app.CreateForm(Form2);
    }
    void TearDown() override
    {
        if (backend) {
            EXPECT_TRUE(StopOfficeGroup(backend->LauncherProcessId()));
        }
        RemoveDocument();
    }

    // The viewer's component over a private office that the command starts.
    void UsePrivateOffice(const UnoOfficeSettings &settings)
    {
        auto owned = std::make_unique<UnoWordBackend>(settings);
        backend = owned.get();
        Form1->WordApplication1 = std::make_unique<TWordApplication>(std::move(owned));
    }

    // The document, a folder of its name, and the lock file a stopped office
    // leaves beside a document it had open (which would make the next
    // office refuse it).
    static void RemoveDocument()
    {
        const QString path = TheoryDocumentPath();
        QFile::remove(path);
        QDir().rmdir(path);
        const QFileInfo document(path);
        QFile::remove(document.dir().filePath(QStringLiteral(".~lock.") + document.fileName() + QLatin1Char('#')));
    }

    void Press()
    {
        boxes.boxes.clear();
        Form1->BitBtn1->Click();
        EXPECT_FALSE(Form1->WordApplication1->Connected()); // let go on every path
    }

    TApplication app;
    QTemporaryDir profile;
    UnoWordBackend *backend = nullptr;
    MessageBoxRecorder boxes;
};

TEST_F(TheoryViewerTest, OpensTheDocumentBesideTheExecutableInTheOfficeItStarts)
{
    const UnoOfficeSettings settings = PrivateOfficeSettings(QStringLiteral("viewer"), profile);
    UsePrivateOffice(settings);

    Press(); // the office is started even though the document is missing
    EXPECT_EQ(boxes.Texts(), QStringList{"Ошибка при открытии файла"});
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_EQ(boxes.boxes[0].caption, app.Title());
    const pid_t office = backend->LauncherProcessId();
    EXPECT_GT(office, 0);
    // ... and shows a window under the caption that the student can close.
    EXPECT_EQ(ShownFrameTitles(settings.PipeName), QStringList{"Лабораторная работа"});

    ASSERT_TRUE(QDir().mkdir(TheoryDocumentPath())); // a folder is no document
    Press();
    EXPECT_EQ(boxes.Texts(), QStringList{"Ошибка при открытии файла"});
    RemoveDocument();

    ASSERT_TRUE(QFile::copy(QStringLiteral(BLOCKLAB_SOURCE_DIR "/examples/Теория.doc"), TheoryDocumentPath()));
    for (int press = 1; press <= 2; ++press) {
        Press();
        EXPECT_TRUE(boxes.boxes.empty()) << boxes.Texts().join('|').toStdString();
        EXPECT_EQ(backend->LauncherProcessId(), office); // the same office, attached again
        const auto documents = OpenDocuments(settings.PipeName, TheoryDocumentPath());
        ASSERT_EQ(documents.size(), 1u);
        EXPECT_FALSE(IsReadOnly(documents[0]));
        EXPECT_EQ(FrameTitle(documents[0]).toStdString(), "Лабораторная работа");
        // The document took the empty window's place.
        EXPECT_EQ(ShownFrameTitles(settings.PipeName), QStringList{"Лабораторная работа"});
    }
}

TEST_F(TheoryViewerTest, NoOfficeGivesTheErrorDialogThenTheAbortEveryTime)
{
    UnoOfficeSettings settings = PrivateOfficeSettings(QStringLiteral("none"), profile);
    settings.Program = QStringLiteral("/nonexistent/soffice");
    UsePrivateOffice(settings);
    for (int press = 1; press <= 2; ++press) {
        Press();
        ASSERT_EQ(boxes.boxes.size(), 2u);
        EXPECT_EQ(boxes.boxes[0].caption, "Error");
        EXPECT_EQ(boxes.boxes[0].text, "Не могу запустить Microsoft Word");
        EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(boxes.boxes[0].buttons, QStringList{"OK"});
        EXPECT_EQ(boxes.boxes[1].caption, app.Title());
        EXPECT_EQ(boxes.boxes[1].text, "Operation aborted");
        EXPECT_EQ(boxes.boxes[1].icon, QMessageBox::NoIcon);
    }
}

} // namespace
