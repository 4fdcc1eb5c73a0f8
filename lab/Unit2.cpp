// The lab window's commands: set up scheme 1 on every showing, check an
// answer, move on to the next scheme, leave.
#include "lab/Unit2.h"
#include "lab/core/AnswerReading.h"
#include "platform/controls/BitBtn.h"
#include "lab/CoreText.h"
#include "platform/controls/Edit.h"
#include "platform/application/Dialogs.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"
#include "lab/core/Schemes.h"
#include "platform/grid/StringGrid.h"

#include <QFontMetrics>

TForm2 *Form2 = nullptr;

// Only the headings are set before scheme 1 is looked up, so an empty scheme list leaves the
// labels and pictures as the window was built.
void TForm2::FormActivate(TObject *)
{
    StringGrid1->SetCtl3D(false);
    StringGrid1->SetCells(1, 0, QStringLiteral("Вход"));
    StringGrid1->SetCells(2, 0, QStringLiteral("Выход"));
    const labcore::Scheme *first = Progress.Schemes().Find(1);
    if (!first)
        return; // a pack that cannot run: the window is not shown
    SetElementLabels(*first);
    SetTransferPlace(*first);
    Image1->Picture().LoadFromFile(CoreText(first->sourcePicture));
    Image2->Picture().LoadFromFile(CoreText(first->equivalentPicture));
    Progress.FirstSchemeSetUp();
    Label6->SetCaption(CoreText(Progress.Counter()));
}

// The grid goes into the answer table before Progress judges, because the callback below compares
// against that table. A malformed cell does not stop the check: the slots stored before it are
// judged as they are and the later ones stay 0.
void TForm2::BitBtn1Click(TObject *)
{
    AnalizCellSG();
    const labcore::CheckOutcome outcome = Progress.Check(
        [this](std::uint8_t row, std::uint8_t side, std::string_view expected) {
            return CompInputValue(row, side, CoreText(expected));
        },
        Edit1->Text().toStdString());
    // Tested first, and no control changes here, so the student can correct the text and press the
    // button again.
    if (!outcome.malformedTransfer.empty()) {
        ShowMessage(CoreText(outcome.malformedTransfer));
    } else if (outcome.accepted) {
        // After the last scheme Next stays disabled, as it has been since this scheme came up.
        if (!outcome.finished)
            BitBtn2->SetEnabled(true);
        BitBtn1->SetEnabled(false);
        Label5->SetVisible(false);
        Label3->SetCaption(outcome.finished ? QStringLiteral("Лабораторная закончена!") : QStringLiteral("ВЕРНО!"));
    } else {
        ShowMessage(CoreText(outcome.message));
        if (outcome.closesWindow)
            Close();
    }
}

void TForm2::BitBtn2Click(TObject *)
{
    Label6->SetCaption(CoreText(Progress.Counter()));
    const labcore::Scheme *scheme = Progress.MoveToNextScheme();
    // Runs while the grid still has the old row count and includes column 0, since
    // SetElementLabels writes only its own scheme's rows. Going from 5 element rows to 3, labels 4
    // and 5 are blanked before the grid shrinks. Row 0 keeps the headings.
    for (int col = 0; col < StringGrid1->ColCount(); ++col)
        for (int row = 1; row < StringGrid1->RowCount(); ++row)
            StringGrid1->SetCells(col, row, QString());
    Edit1->SetText(QString());
    if (scheme) {
        Image1->Picture().LoadFromFile(CoreText(scheme->sourcePicture));
        Image2->Picture().LoadFromFile(CoreText(scheme->equivalentPicture));
        StringGrid1->SetColCount(3);
        StringGrid1->SetRowCount(scheme->RowCount());
        SetElementLabels(*scheme);
        SetTransferPlace(*scheme);
        Label5->SetCaption(CoreText(scheme->operation));
    }
    Label5->SetVisible(true);
    Label3->SetCaption(QStringLiteral("Операция:"));
    BitBtn1->SetEnabled(true);
    BitBtn2->SetEnabled(false);
}

void TForm2::BitBtn3Click(TObject *)
{
    Close();
}

void TForm2::N2Click(TObject *)
{
    Close();
}

void TForm2::AnalizCellSG()
{
    // The heading row is not counted: 8 grid rows give 7 element rows, and max(3, 7) makes the
    // reader visit rows 1 to 7. A grid with 2 element rows is still asked for row 3.
    const labcore::ReadingResult result = labcore::ReadAnswerCells(
        Progress.AnswerTable, StringGrid1->ColCount(),
        [this](int col, int row) { return StringGrid1->Cells(col, row).toStdString(); },
        StringGrid1->RowCount() - 1);
    // An "x" with no digit after it in the outputs of row 2 is reported as "2 2", element row
    // first.
    if (result.malformed)
        ShowMessage(QStringLiteral("Ошибка при чтении ") + QString::number(result.row) + QLatin1Char(' ') +
                    QString::number(result.column));
}

bool TForm2::CompInputValue(std::uint8_t row, std::uint8_t side, const QString &expected)
{
    // Judges what the last AnalizCellSG stored, not the grid itself.
    return labcore::ExpectedListHolds(Progress.Schemes().check, Progress.AnswerTable, row, side,
                                      expected.toStdString());
}

void TForm2::SetElementLabels(const labcore::Scheme &scheme)
{
    for (std::size_t i = 0; i < scheme.rows.size(); ++i)
        StringGrid1->SetCells(0, static_cast<int>(i) + 1, CoreText(scheme.rows[i].label));
}

void TForm2::SetTransferPlace(const labcore::Scheme &scheme)
{
    if (scheme.asked) {
        // A name too long for the pane is cut short with "…", so that the
        // edit keeps room for a formula; a screen reader names the edit by
        // the whole name, as the label reads.
        const QString named = CoreText(scheme.asked->block) + QStringLiteral(" =");
        const QFontMetrics metrics(Label7->Font().ToQFont());
        // Margin, narrowest edit, gap and label offset come off the pane: 265 - 4 - 140 - 4 - 8
        // leaves 109 pixels for the name.
        const int room = Panel5->Width() - 4 - MinTransferEditWidth - 4 - Label7->Left();
        // Only the block's name is elided, in the room left after " =", so the equals sign stays
        // whole.
        Label7->SetCaption(metrics.horizontalAdvance(named) <= room
                               ? named
                               : metrics.elidedText(CoreText(scheme.asked->block), Qt::ElideRight,
                                                    room - metrics.horizontalAdvance(QStringLiteral(" ="))) +
                                     QStringLiteral(" ="));
        Edit1->SetCaption(QStringLiteral("Передаточная функция ") + named);
        // The edit reaches from just after the name to the pane's right margin.
        const int left = Label7->Left() + Label7->Width() + 4;
        // Needs the caption set first, as the label's width follows it. A label 109 wide gives
        // left = 121 and a width of 265 - 4 - 121 = 140, exactly the minimum.
        Edit1->SetBounds(left, Edit1->Top(), Panel5->Width() - 4 - left, Edit1->Height());
    }
    Panel5->SetVisible(scheme.asked.has_value());
}

QString TForm2::SchemesFault() const
{
    return CoreText(FContent.fault);
}
