// A program started beside a pack that cannot run: "Начало лабораторной
// работы" names the fault, file and line, at every press and opens no lab
// window; "Задание" and "Выход" work as ever.
#include "platform/application/Application.h"
#include "platform/controls/BitBtn.h"
#include "shell/Lab1.h"
#include "tests/support/MessageBoxRecorder.h"
#include "lab/Unit2.h"
#include "platform/office/OfficeError.h"
#include "platform/office/WordApplication.h"
#include "platform/office/WordBackend.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// No office to be had: every way of reaching one fails.
class NoOffice : public WordBackend {
public:
    // Attach and Start both fail, so Connect throws before it gets further. The bodies below are
    // then not reached, and the null from Documents is not used.
    void Attach() override { throw OfficeError{OfficeStatus::Failed, {}}; }
    void Start() override { throw OfficeError{OfficeStatus::Failed, {}}; }
    void Subscribe() override {}
    void QueryApplication() override {}
    void SetVisible(bool) override {}
    void SetCaption(const QString &) override {}
    std::unique_ptr<WordDocumentsBackend> Documents() override { return nullptr; }
    void Unsubscribe() override {}
    void Release() noexcept override {}
};

TEST(PackFault, TheLabIsNotRunAndTheRestWorks)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The pictures the pack names are put in place, so their absence cannot be the fault reported.
    for (const char *name : {"s1_1.bmp", "s1_2.bmp"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(BLOCKLAB_SOURCE_DIR "/examples/") + QString::fromUtf8(name),
                                folder.filePath(QString::fromUtf8(name))));
    QFile pack(folder.filePath(QStringLiteral("blocklab-pack.txt")));
    ASSERT_TRUE(pack.open(QIODevice::WriteOnly));
    pack.write("схема\n  операция \"одна\"\n  рисунки s1_1.bmp s1_2.bmp\n  исходная\n    вход x1 @1,1\n    вход\n");
    pack.close();
    const QString previousDir = QDir::currentPath();
    // The program is told of the folder only through the current directory, so this comes before
    // the application and its forms are made.
    QDir::setCurrent(folder.path());

    TApplication app;
    MessageBoxRecorder boxes;
    app.CreateForm(Form1);
    app.CreateForm(Form2);
    // Replaces the component once CreateForm has made Form1 and before any press, so that no real
    // office is started.
    Form1->WordApplication1 = std::make_unique<TWordApplication>(std::make_unique<NoOffice>());
    Form1->Show();
    // Only the beginning of the message is compared: the reason after the line number is left
    // open.
    const QString fault = QStringLiteral("Схемы лабораторной работы не прочитаны:\n") +
                          QDir(folder.path()).absoluteFilePath(QStringLiteral("blocklab-pack.txt")) +
                          QStringLiteral(", строка 6: ");
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        // Cleared so that the count below is for this press alone.
        boxes.boxes.clear();
        Form1->BitBtn2->Click();
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_TRUE(boxes.boxes[0].text.startsWith(fault)) << boxes.boxes[0].text.toStdString();
        EXPECT_EQ(boxes.boxes[0].caption, app.Title());
        EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::NoIcon);
        EXPECT_FALSE(Form2->Visible());
        EXPECT_EQ(Form2->Progress.SchemeNo, 0) << "the lab window was activated";
        EXPECT_TRUE(Form1->Enabled());
    }

    boxes.boxes.clear();
    Form1->BitBtn1->Click(); // "Задание" without an office, as always
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].text, "Не могу запустить Microsoft Word");
    EXPECT_EQ(boxes.boxes[1].text, "Operation aborted");

    Form1->BitBtn3->Click();
    EXPECT_FALSE(Form1->Visible());
    // Restored for later tests in the same process, and before folder is destroyed and its
    // directory removed.
    QDir::setCurrent(previousDir);
}

} // namespace
