#pragma once
// The lab window: the source and equivalent diagrams of the current scheme,
// the answer grid, the Check / Next / Exit commands and the status strip.
#include "AnswerTable.h"
#include "Form.h"
#include <QString>
#include <cstdint>

class TBevel;
class TBitBtn;
class TImage;
class TLabel;
class TMainMenu;
class TMenuItem;
class TPanel;
class TShape;
class TStringGrid;

class TForm2 : public TForm {
public:
    // Builds the window from its definition, hidden.
    TForm2();

    TMainMenu *MainMenu1;
    TMenuItem *N1;
    TMenuItem *N2;
    TLabel *Label1;
    TShape *Shape1;
    TBitBtn *BitBtn1;
    TBitBtn *BitBtn2;
    TBitBtn *BitBtn3;
    TStringGrid *StringGrid1;
    TShape *Shape6;
    TLabel *Label3;
    TLabel *Label5;
    TBevel *Bevel1;
    TShape *Shape3;
    TLabel *Label4;
    TPanel *Panel3;
    TShape *Shape4;
    TImage *Image1;
    TLabel *Label2;
    TShape *Shape2;
    TPanel *Panel4;
    TShape *Shape5;
    TImage *Image2;
    TBevel *Bevel3;
    TImage *Image4;
    TLabel *Label6;
    TBevel *Bevel4;

    void N2Click(TObject *Sender);
    void FormActivate(TObject *Sender);
    void BitBtn3Click(TObject *Sender);
    void BitBtn1Click(TObject *Sender);
    void BitBtn2Click(TObject *Sender);
    // Reads the answer cells into AnswerTable; reports a malformed item itself.
    void AnalizCellSG();
    // Whether every value of the expected list stands among the slots of one side of one element row.
    bool CompInputValue(std::uint8_t row, std::uint8_t side, const QString &expected);

private:
    // The window definition: every control with its designed values.
    void CreateControls();
};

extern TForm2 *Form2;

// The exercise's progress, kept for the whole run.
extern std::uint8_t SchemeNo;   // 1..5 the current scheme, 6 when finished, 0 before the first activation
extern std::uint8_t ErrorCount; // rejected answers since program start or the last Next command
extern labcore::AnswerTable AnswerTable;
