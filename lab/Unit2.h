#pragma once
// The lab window: the source and equivalent diagrams of the current scheme,
// the answer grid, the Check / Next / Exit commands and the status strip.
#include "lab/content/LabContent.h"
#include "lab/core/ExerciseProgress.h"
#include "platform/controls/Form.h"
#include <QString>
#include <cstdint>

class TBevel;
class TBitBtn;
class TEdit;
class TImage;
class TLabel;
class TMainMenu;
class TMenuItem;
class TPanel;
class TShape;
class TStringGrid;

class TForm2 : public TForm {
    // The schemes of this run, read with the window from the working
    // directory: its pack, or the built-in five (first, for Progress).
    const labcontent::LabContent FContent;

public:
    // Builds the window from its definition, hidden.
    TForm2();

    // The asked transfer's edit is never narrower, whatever the block's name:
    // room for "W1W2/(1+W1W2H)" and more.
    static constexpr int MinTransferEditWidth = 140;

    TMainMenu *MainMenu1;     // menu bar
    TMenuItem *N1;            // "Файл"
    TMenuItem *N2;            // "Файл" > "Выход": leaves the window
    TLabel *Label1;           // title "Преобразования структурных схем линейных систем"
    TShape *Shape1;           // white box under the title
    TBitBtn *BitBtn1;         // "Проверка": the Check command
    TBitBtn *BitBtn2;         // "Следующая схема": the Next command, enabled after a right answer
    TBitBtn *BitBtn3;         // "Выход": leaves the window
    TStringGrid *StringGrid1; // answer grid: element labels, inputs, outputs
    TShape *Shape6;           // status strip along the bottom
    TLabel *Label3;           // "Операция:", or the verdict after a right answer
    TLabel *Label5;           // the current scheme's operation, hidden beside a verdict
    TBevel *Bevel1;           // frame of the source diagram's pane
    TShape *Shape3;           // title strip of the source pane
    TLabel *Label4;           // "Исходная схема"
    TPanel *Panel3;           // source pane
    TShape *Shape4;           // white field under the source diagram
    TImage *Image1;           // source diagram, sN_1.bmp
    TLabel *Label2;           // "Эквивалентная схема"
    TShape *Shape2;           // title strip of the equivalent pane
    TPanel *Panel4;           // equivalent pane
    TShape *Shape5;           // white field under the equivalent diagram
    TImage *Image2;           // equivalent diagram, sN_2.bmp
    TBevel *Bevel3;           // frame around the three buttons
    TImage *Image4;           // background picture, stretched over the client area
    TLabel *Label6;           // scheme counter "N из M"
    TBevel *Bevel4;           // frame of the equivalent pane
    TPanel *Panel5;           // the asked transfer's pane, shown where a scheme asks one
    TLabel *Label7;           // "W =": the asked block's name
    TEdit *Edit1;             // the transfer function the student types

    // The exercise's progress, kept as long as the window: for the whole run.
    labcore::ExerciseProgress Progress;

    // Why the working directory's pack cannot be run, naming file and line;
    // empty when the lab can run. The window is then not shown.
    QString SchemesFault() const;

    void N2Click(TObject *Sender);
    void FormActivate(TObject *Sender);
    void BitBtn3Click(TObject *Sender);
    void BitBtn1Click(TObject *Sender);
    void BitBtn2Click(TObject *Sender);
    // Reads the answer cells into Progress.AnswerTable; reports a malformed item itself.
    void AnalizCellSG();
    // Whether the slots of one side of one element row hold the expected list: every value of it
    // (the list test), or those values and nothing else (the exact test a pack may ask for).
    bool CompInputValue(std::uint8_t row, std::uint8_t side, const QString &expected);

private:
    // The window definition: every control with its designed values.
    void CreateControls();
    // The scheme's element labels into column 0 of rows 1 and on.
    void SetElementLabels(const labcore::Scheme &scheme);
    // Shows the place for the transfer function where the scheme asks one,
    // labelled with the block's name; hides it where the scheme asks none.
    void SetTransferPlace(const labcore::Scheme &scheme);
};

extern TForm2 *Form2;
