/*
 * Gives each test its own window in a temporary directory and drives it with keystrokes and button
 * clicks. Setup copies the pictures, switches the working directory and then builds the form;
 * teardown drops the form first and switches back. A test's steps run from a timer inside the
 * modal loop, because the modal call returns only once the window has closed.
 */
#include "tests/lab/LabWindowFixture.h"
#include "platform/controls/BitBtn.h"
#include "lab/core/Schemes.h"
#include "platform/grid/StringGrid.h"
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

void LabWindowTest::SetUp()
{
    ASSERT_TRUE(workDir.isValid());
    previousDir = QDir::currentPath();
    for (int scheme = 1; scheme <= 5; ++scheme)
        for (int part = 1; part <= 2; ++part)
            PutPicture(QStringLiteral("s%1_%2.bmp").arg(scheme).arg(part));
    QDir::setCurrent(workDir.path());
    form = std::make_unique<TForm2>();
    Form2 = form.get();
}

void LabWindowTest::TearDown()
{
    form.reset();
    Form2 = nullptr;
    QDir::setCurrent(previousDir);
}

void LabWindowTest::PutPicture(const QString &name)
{
    const QString target = workDir.filePath(name);
    // QFile::copy refuses to overwrite, so an older copy goes first; having none to remove is no
    // error.
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(QStringLiteral(BLOCKLAB_SOURCE_DIR "/examples/") + name, target)) << name.toStdString();
}

void LabWindowTest::RemovePicture(const QString &name)
{
    ASSERT_TRUE(QFile::remove(workDir.filePath(name)));
}

void LabWindowTest::ShowModalAndRun(const std::function<void()> &steps)
{
    // The steps start once the window's own loop runs, after any box that
    // the activation brought up has been answered.
    QTimer start;
    start.setInterval(1);
    bool ran = false;
    QObject::connect(&start, &QTimer::timeout, [&] {
        // While a message box lies over the window, the box is the active modal widget, so this
        // tick does nothing and the next one asks again.
        if (QApplication::activeModalWidget() != form->Handle())
            return;
        // Stopped before the steps run: they may open event loops of their own, where another tick
        // would start them a second time.
        start.stop();
        ran = true;
        steps();
        if (form->Visible())
            form->Close();
    });
    start.start();
    form->ShowModal();
    // A test whose checks sit in the steps would pass without them.
    if (!ran)
        ADD_FAILURE() << "the steps never ran: the lab window's showing ended before it became the active modal window";
}

void LabWindowTest::Type(int col, int row, const QString &text)
{
    StringGridView *grid = form->StringGrid1->View();
    grid->setFocus();
    grid->SetCol(col);
    grid->SetRow(row);
    QTest::keyClick(grid, Qt::Key_F2);
    QLineEdit *editor = grid->InplaceEditor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
}

namespace {

// " 6, -2, 3 " as the student writes it: "x6, -x2, x3".
QString StudentNotation(std::string_view expected)
{
    QString text = QString::fromUtf8(expected.data(), static_cast<qsizetype>(expected.size())).trimmed();
    // The x goes before each single digit, so this holds for one-digit numbers; 12 would become
    // x1x2.
    return text.replace(QRegularExpression(QStringLiteral("(\\d)")), QStringLiteral("x\\1"));
}

} // namespace

void LabWindowTest::AnswerRight(int scheme)
{
    int row = 1;
    for (const labcore::ElementRow &element : labcore::ExpectedAnswers(static_cast<std::uint8_t>(scheme))) {
        Type(1, row, StudentNotation(element.inputs));
        Type(2, row, StudentNotation(element.outputs));
        ++row;
    }
}

void LabWindowTest::Check()
{
    form->BitBtn1->Click();
}

void LabWindowTest::Next()
{
    form->BitBtn2->Click();
}

QImage LabWindowTest::Grab() const
{
    return form->ClientWidget()->grab().toImage();
}
