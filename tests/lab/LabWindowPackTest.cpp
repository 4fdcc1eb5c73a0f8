// The lab window on a pack in its working directory: a pack's schemes end to
// end under the exact check, a scheme of more element rows than three, the
// shipped pack as the built-in five, a variant's folder, a scheme that asks
// for a block's transfer function, packs that cannot run, and a pack's
// missing picture.
#include "lab/CoreText.h"
#include "lab/core/FailureLadder.h"
#include "lab/pack/PackReader.h"
#include "platform/controls/BitBtn.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"
#include "platform/grid/StringGrid.h"
#include "tests/lab/LabWindowFixture.h"
#include "tools/pack/Commands.h"
#include "tools/pack/FolderPack.h"
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// The shipped pack's text: what stands before its first scheme, and each
// scheme's lines.
struct PackText {
    std::string head;
    std::vector<std::string> schemes;

    // The pack of the given schemes (1-based) under the given head.
    std::string Of(const std::string &header, std::initializer_list<int> numbers) const
    {
        std::string text = header;
        for (int n : numbers)
            text += schemes[static_cast<std::size_t>(n - 1)];
        return text;
    }
    std::string Whole() const { return Of(head, {1, 2, 3, 4, 5}); }
};

PackText ShippedPack()
{
    std::ifstream in(BLOCKLAB_SOURCE_DIR "/examples/blocklab-pack.txt", std::ios::binary);
    PackText pack;
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("схема"))
            pack.schemes.emplace_back();
        (pack.schemes.empty() ? pack.head : pack.schemes.back()) += line + "\n";
    }
    return pack;
}

// The line numbers of a text's lines that start with the given words.
std::vector<int> LinesStartingWith(const std::string &text, const std::string &start)
{
    std::vector<int> lines;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::size_t indent = line.find_first_not_of(' ');
        if (indent != std::string::npos && line.substr(indent).starts_with(start))
            lines.push_back(number);
    }
    return lines;
}

std::vector<labpack::KeyRow> KeyOf(const std::string &text, int scheme)
{
    const labpack::Pack pack = labpack::ReadPack(labpack::PackFileName, text);
    return labpack::DeriveKey(pack, pack.schemes[static_cast<std::size_t>(scheme - 1)]);
}

QStringList LabelsOf(const std::vector<labpack::KeyRow> &key)
{
    QStringList labels;
    for (const labpack::KeyRow &row : key)
        labels << QString::fromStdString(row.label);
    return labels;
}

QString Ladder(int before)
{
    return CoreText(labcore::FailureMessage(static_cast<std::uint8_t>(before)));
}

class LabPackTest : public LabWindowTest {
protected:
    QString Counter() const { return form->Label6->Caption(); }
    std::string PictureBytes(const char *name) const
    {
        QFile file(workDir.filePath(QString::fromUtf8(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }
};

// Schemes 3 and 5 of the shipped pack under the exact check: accepted,
// rejected to the ladder's end, shown again, accepted, Next, finished.
TEST_F(LabPackTest, TwoSchemesRunEndToEndUnderTheExactCheck)
{
    const PackText shipped = ShippedPack();
    const std::string text = shipped.Of("проверка точная\n", {3, 5});
    PutPack(text);
    StartProgram();
    ASSERT_EQ(form->SchemesFault(), "");
    const auto first = KeyOf(text, 1), second = KeyOf(text, 2);

    ShowModalAndRun([&] {
        EXPECT_EQ(Counter(), "1 из 2");
        EXPECT_EQ(form->Label5->Caption(), " Перенос узла с входа на выход сумматора");
        EXPECT_EQ(Column0(), LabelsOf(first));
        EXPECT_TRUE(Shows(form->Image1, "s3_1.bmp"));
        EXPECT_TRUE(Shows(form->Image2, "s3_2.bmp"));
        AnswerKey(first);
        Type(2, 3, form->StringGrid1->Cells(2, 3) + ", x9"); // one item more than the key
        for (int i = 0; i < 8 && form->Visible(); ++i)
            Check();
    });
    QStringList ladder;
    for (int before = 0; before < 8; ++before)
        ladder << Ladder(before);
    EXPECT_EQ(boxes.Texts(), ladder);
    EXPECT_EQ(form->Progress.ErrorCount, 8);

    boxes.boxes.clear();
    ShowModalAndRun([&] {
        AnswerKey(first);
        Check();
        EXPECT_EQ(form->Label3->Caption(), "ВЕРНО!");
        EXPECT_TRUE(form->BitBtn2->Enabled());
        Next();
        EXPECT_EQ(Counter(), "2 из 2");
        EXPECT_EQ(form->Progress.ErrorCount, 0);
        EXPECT_EQ(form->Label5->Caption(), " Перенос узла с входа на выход звена");
        EXPECT_EQ(Column0(), LabelsOf(second));
        EXPECT_TRUE(Shows(form->Image1, "s5_1.bmp"));
        EXPECT_TRUE(Shows(form->Image2, "s5_2.bmp"));
        AnswerKey(second);
        Check();
    });
    EXPECT_TRUE(boxes.Texts().isEmpty());
    EXPECT_EQ(form->Label3->Caption(), "Лабораторная закончена!");
    EXPECT_FALSE(form->BitBtn1->Enabled());
    EXPECT_FALSE(form->BitBtn2->Enabled());
    EXPECT_FALSE(form->Label5->Visible());
    EXPECT_EQ(Counter(), "2 из 2");
}

// A chain of eight blocks: eight element rows, every one of them read.
TEST_F(LabPackTest, EveryElementRowOfALargeSchemeIsRead)
{
    std::string diagram = "    вход x1 @1,1\n";
    for (int n = 1; n <= 8; ++n)
        diagram += "    звено W" + std::to_string(n) + ": x" + std::to_string(n) + " -> x" + std::to_string(n + 1) +
                   " @" + std::to_string(n % 6 + 1) + "," + std::to_string(n / 6 + 1) + "\n";
    diagram += "    выход x9 @4,3\n";
    std::string rows;
    for (int n = 1; n <= 8; ++n)
        rows += "    W" + std::to_string(n) + " \"Звено W" + std::to_string(n) + "\"\n";
    const std::string text = "схема\n  операция \"цепочка\"\n  рисунки s4_1.bmp s4_2.bmp\n  исходная\n" + diagram +
                             "  эквивалентная\n" + diagram + "  строки\n" + rows;
    PutPack(text);
    StartProgram();
    ASSERT_EQ(form->SchemesFault(), "");
    const auto key = KeyOf(text, 1);
    ASSERT_EQ(key.size(), 8u);
    ShowModalAndRun([&] {
        EXPECT_EQ(form->StringGrid1->RowCount(), 9);
        EXPECT_EQ(Column0(), LabelsOf(key));
        EXPECT_EQ(Counter(), "1 из 1");
        AnswerKey(key);
        Type(2, 8, "x8"); // the last row's output wrong
        Check();
        Type(1, 7, "x"); // a malformed item in row 7 is found there
        Check();
        AnswerKey(key);
        Check();
    });
    EXPECT_EQ(boxes.Texts(), (QStringList{Ladder(0), "Ошибка при чтении 7 1", Ladder(1)}));
    EXPECT_EQ(form->Label3->Caption(), "Лабораторная закончена!");
}

// The shipped pack is the built-in five in all the student meets.
TEST_F(LabPackTest, TheShippedPackIsTheBuiltInFive)
{
    PutPack(ShippedPack().Whole());
    StartProgram();
    ASSERT_EQ(form->SchemesFault(), "");
    const labcore::SchemeList &pack = form->Progress.Schemes();
    const labcore::SchemeList &builtIn = labcore::BuiltInSchemes();
    EXPECT_EQ(pack.check, builtIn.check);
    ASSERT_EQ(pack.Count(), builtIn.Count());
    const auto values = [](const std::string &expected) {
        std::string digits;
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (std::isdigit(static_cast<unsigned char>(expected[i])))
                digits += (i > 0 && expected[i - 1] == '-' ? "-" : "+") + expected.substr(i, 1) + " ";
        std::istringstream in(digits);
        std::vector<int> list{std::istream_iterator<int>(in), std::istream_iterator<int>()};
        std::sort(list.begin(), list.end());
        return list;
    };
    for (int n = 0; n < pack.Count(); ++n) {
        SCOPED_TRACE(n + 1);
        const labcore::Scheme &a = pack.schemes[static_cast<std::size_t>(n)];
        const labcore::Scheme &b = builtIn.schemes[static_cast<std::size_t>(n)];
        EXPECT_EQ(a.sourcePicture, b.sourcePicture);
        EXPECT_EQ(a.equivalentPicture, b.equivalentPicture);
        EXPECT_EQ(a.operation, b.operation);
        ASSERT_EQ(a.rows.size(), b.rows.size());
        for (std::size_t row = 0; row < a.rows.size(); ++row) {
            EXPECT_EQ(a.rows[row].label, b.rows[row].label);
            EXPECT_EQ(values(a.rows[row].inputs), values(b.rows[row].inputs)) << "row " << row + 1;
            EXPECT_EQ(values(a.rows[row].outputs), values(b.rows[row].outputs)) << "row " << row + 1;
        }
    }
}

// The program started in a variant's folder takes the variant's key, derived
// from its pack, and rejects the built-in one, scheme after scheme.
TEST_F(LabPackTest, AVariantsFolderTakesItsOwnKey)
{
    for (const std::uint64_t number : {1u, 20u}) {
        SCOPED_TRACE(number);
        const std::filesystem::path folder = std::filesystem::path(workDir.path().toStdString()) /
                                             ("variant-" + std::to_string(number));
        std::ostringstream report;
        ASSERT_NO_THROW(packtool::Variant(BLOCKLAB_SOURCE_DIR "/examples", {number, number, false}, folder, report)) << report.str();
        QDir::setCurrent(QString::fromStdString(folder.string()));
        StartProgram();
        ASSERT_EQ(form->SchemesFault(), "");
        const labpack::Pack pack = packtool::ReadFolderPack(folder).pack;
        boxes.boxes.clear();
        QStringList rejections;
        ShowModalAndRun([&] {
            for (int scheme = 1; scheme <= 5; ++scheme) {
                SCOPED_TRACE(scheme);
                const QString prefix = QStringLiteral("variant-%1/s%2").arg(number).arg(scheme);
                EXPECT_TRUE(Shows(form->Image1, prefix + "_1.bmp"));
                EXPECT_TRUE(Shows(form->Image2, prefix + "_2.bmp"));
                AnswerRight(scheme);
                Check();
                rejections << Ladder(0);
                AnswerKey(labpack::DeriveKey(pack, pack.schemes[static_cast<std::size_t>(scheme - 1)]));
                Check();
                EXPECT_EQ(form->Label3->Caption(), scheme < 5 ? "ВЕРНО!" : "Лабораторная закончена!");
                if (scheme < 5)
                    Next();
            }
        });
        EXPECT_EQ(boxes.Texts(), rejections);
        QDir::setCurrent(workDir.path());
    }
}

// One loop reduced to one block whose transfer function the student finds.
std::string AskedLoop()
{
    std::ifstream in(BLOCKLAB_SOURCE_DIR "/tests/lab/fixtures/asked-loop/blocklab-pack.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AskedTransferTest : public LabPackTest {
protected:
    // Types the transfer into its edit as the student does.
    void TypeTransfer(const QString &text)
    {
        QLineEdit *editor = form->Edit1->Editor();
        QTest::mouseClick(editor, Qt::LeftButton);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        // A key of each character, Cyrillic ones too, which keyClicks cannot type.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // The buttons' frame above "Проверка", where the transfer's place is.
    QImage AboveTheButtons() const { return Grab().copy(409, 336, 332, 383 - 336); }
};

// Any form equal to the block's transfer is right, with the grid.
TEST_F(AskedTransferTest, EqualFormsOfTheTransferAreAccepted)
{
    const std::string pack = AskedLoop();
    PutPack(pack);
    for (const char *typed : {"W1W2/(1+W1W2H)", "1/(1/(W1·W2)+H)", "W2*W1/(H*W1*W2 + 1)"}) {
        SCOPED_TRACE(typed);
        StartProgram();
        ASSERT_EQ(form->SchemesFault(), "");
        ShowModalAndRun([&] {
            EXPECT_TRUE(form->Edit1->Editor()->isVisible());
            EXPECT_EQ(form->Label7->Caption(), "W =");
            EXPECT_EQ(form->Edit1->Editor()->accessibleName(), "Передаточная функция W =");
            AnswerKey(KeyOf(pack, 1));
            TypeTransfer(QString::fromUtf8(typed));
            Check();
            EXPECT_EQ(form->Label3->Caption(), "Лабораторная закончена!");
        });
        EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(" | ").toStdString();
    }
}

// A block name too long for the pane is cut short on the label, never the
// edit: the student still types the transfer, and a screen reader hears the
// whole name.
TEST_F(AskedTransferTest, ALongBlockNameLeavesTheEditRoomForTheTransfer)
{
    const std::string name = "Wэквивалентногозамкнутогоконтураснесколькимиобратнымисвязями";
    std::string pack = AskedLoop();
    for (const std::string from : {"звено W ?", "    W \"Вся"})
        pack.replace(pack.find(from), from.size(),
                     std::string(from).replace(from.find('W'), 1, name));
    PutPack(pack);
    StartProgram();
    ASSERT_EQ(form->SchemesFault(), "");
    ShowModalAndRun([&] {
        const QString caption = form->Label7->Caption();
        EXPECT_TRUE(caption.startsWith(QStringLiteral("Wэквивалент")) && caption.endsWith(QStringLiteral("… =")))
            << caption.toStdString();
        EXPECT_GE(form->Edit1->Width(), TForm2::MinTransferEditWidth);
        EXPECT_LE(form->Label7->Left() + form->Label7->Width(), form->Edit1->Left());
        EXPECT_LE(form->Edit1->Left() + form->Edit1->Width(), form->Panel5->Width());
        EXPECT_EQ(form->Edit1->Editor()->accessibleName().toStdString(), "Передаточная функция " + name + " =");
        AnswerKey(KeyOf(pack, 1));
        TypeTransfer(QStringLiteral("W1W2/(1+W1W2H)"));
        Check();
        EXPECT_EQ(form->Label3->Caption(), "Лабораторная закончена!");
    });
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(" | ").toStdString();
}

// One showing, answer after answer: a transfer that is no expression is told
// with its place and leaves the ladder where it was; a wrong transfer, or a
// wrong grid beside a right transfer, is a wrong answer. Then the right one,
// and Next onto a scheme that asks nothing: its window shows no trace of
// the transfer's place.
TEST_F(AskedTransferTest, AMalformedTransferIsToldAndNotCountedAWrongOneIs)
{
    ShowModalAndRun([&] { EXPECT_FALSE(form->Edit1->Editor()->isVisible()); });
    const QImage plain = AboveTheButtons();
    const std::string pack = AskedLoop() + ShippedPack().schemes[0];
    PutPack(pack);
    StartProgram();
    ASSERT_EQ(form->SchemesFault().toStdString(), "");
    const auto key = KeyOf(pack, 1);
    const struct {
        bool gridRight;
        const char *typed;
        const char *told; // a malformed transfer: part of the message
        int errorCount;   // after the check
    } answers[] = {
        {true, "", "Введите передаточную функцию W", 0},
        {true, "W1W2/(1+W1W2H", "скобка, открытая символом 6, не закрыта", 0},
        {true, "W1W2/(1+W1W2Н)", "«Н»", 0}, // a Cyrillic H
        {true, "W1W2/(1-W1W2H)", nullptr, 1},
        {false, "W1W2/(1+W1W2H)", nullptr, 2},
        {false, "W1W2/(1+W1W2H", "символом 6", 2},
    };
    ShowModalAndRun([&] {
        for (const auto &answer : answers) {
            SCOPED_TRACE(answer.typed);
            boxes.boxes.clear();
            AnswerKey(key);
            if (!answer.gridRight)
                Type(2, 1, "x4");
            TypeTransfer(QString::fromUtf8(answer.typed));
            Check();
            ASSERT_EQ(boxes.Texts().size(), 1);
            if (answer.told)
                EXPECT_TRUE(boxes.Texts()[0].contains(QString::fromUtf8(answer.told))) << boxes.Texts()[0].toStdString();
            else
                EXPECT_EQ(boxes.Texts()[0], Ladder(answer.errorCount - 1));
            EXPECT_EQ(form->Progress.ErrorCount, answer.errorCount);
            EXPECT_EQ(form->Label3->Caption(), "Операция:");
            EXPECT_TRUE(form->BitBtn1->Enabled());
        }
        boxes.boxes.clear();
        AnswerKey(key);
        TypeTransfer(QStringLiteral("1/(1/(W1·W2)+H)"));
        Check();
        EXPECT_EQ(form->Label3->Caption(), "ВЕРНО!");
        Next();
        EXPECT_EQ(form->Edit1->Text(), "");
        EXPECT_FALSE(form->Edit1->Editor()->isVisible());
        EXPECT_EQ(AboveTheButtons(), plain);
        AnswerRight(1);
        Check();
    });
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(" | ").toStdString();
    EXPECT_EQ(form->Label3->Caption(), "Лабораторная закончена!");
}

// A pack that cannot run gives no schemes and one message naming the file
// and the line; the window's designed state stays the built-in one.
TEST_F(LabPackTest, APackThatCannotRunIsNamedWithItsFileAndLine)
{
    const PackText shipped = ShippedPack();
    const std::string whole = shipped.Whole();
    const std::vector<int> schemeLines = LinesStartingWith(whole, "схема");
    const auto replaced = [&whole](const std::string &from, const std::string &to) {
        std::string text = whole;
        return text.replace(text.find(from), from.size(), to);
    };
    const std::string unproven = replaced("С1: x6, -x2, x3", "С1: x6, x2, x3");
    const std::string misspelt = replaced("  эквивалентная", "  эквивалентна");
    const int misspeltLine = LinesStartingWith(whole, "эквивалентная")[0];
    const auto lineOf = [&whole](const std::string &start) { return std::to_string(LinesStartingWith(whole, start)[0]); };
    const struct {
        const char *what;
        std::string text;
        int line; // 0: the whole file
        std::string says;
    } cases[] = {
        {"a word misspelt", misspelt, misspeltLine,
         "неизвестное слово «эквивалентна»: может быть, «эквивалентная»?"},
        {"a sign flipped in an equivalent", unproven, schemeLines[0],
         "эквивалентная схема не равносильна исходной: x4 (строка " + lineOf("сумматор С1: x6") +
             ") эквивалентной схемы не согласуется с x4 (строка " + lineOf("сумматор С2: x7") + ") исходной"},
        {"empty", "", 0, "файл пуст: в нём нет ни одной схемы"},
        {"not a pack but a picture", PictureBytes("s1_1.bmp"), 1,
         "текст не в кодировке UTF-8 (не сохранён ли файл в Windows-1251?): сохраните его в UTF-8"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PutPack(c.text);
        StartProgram();
        const std::string file = QDir(workDir.path()).absoluteFilePath("blocklab-pack.txt").toStdString();
        EXPECT_EQ(form->SchemesFault().toStdString(),
                  file + (c.line ? ", строка " + std::to_string(c.line) : "") + ": " + c.says);
        EXPECT_EQ(form->Progress.Schemes().Count(), 0);
        EXPECT_EQ(form->Label5->Caption(), "перестановка сумматоров");
        EXPECT_EQ(form->StringGrid1->RowCount(), 3);
    }
}

// A pack naming a picture its folder lacks runs all the same: the picture is
// reported when its scheme comes up, as without a pack file.
TEST_F(LabPackTest, APictureMissingIsReportedWhenItsSchemeComesUp)
{
    PutPack(ShippedPack().Whole());
    RemovePicture("s2_1.bmp");
    StartProgram();
    EXPECT_EQ(form->SchemesFault(), "");
    ShowModalAndRun([&] {
        EXPECT_TRUE(boxes.boxes.empty());
        AnswerRight(1);
        Check();
        Next();
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Cannot open file \"%1\". No such file or directory.")
                                           .arg(QDir::toNativeSeparators(workDir.filePath("s2_1.bmp"))));
        EXPECT_EQ(Counter(), "2 из 5");
        EXPECT_TRUE(Shows(form->Image1, "s1_1.bmp"));
        EXPECT_TRUE(Shows(form->Image2, "s1_2.bmp"));
    });
}

} // namespace
