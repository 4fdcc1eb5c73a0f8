#pragma once
// The main window: the institution's name, the three commands (theory,
// start of the lab, exit) and the year.
#include "platform/controls/Form.h"
#include <memory>

class TBitBtn;
class TLabel;
class TPanel;
class TShape;
class TWordApplication;

class TForm1 : public TForm {
public:
    // Builds the window from its definition, hidden; nothing connects to the office.
    TForm1();
    ~TForm1() override;

    TLabel *Label1;   // the institution's name
    TShape *Shape1;   // white box under the name
    TPanel *Panel1;   // panel holding the title and the three commands
    TLabel *Label2;   // title "Лабораторная работа"
    TBitBtn *BitBtn1; // "Задание": the theory document
    TBitBtn *BitBtn2; // "Начало лабораторной работы": the lab window
    TBitBtn *BitBtn3; // "Выход": ends the program
    TShape *Shape2;   // white box under the year
    TLabel *Label3;   // the year "2002"
    std::unique_ptr<TWordApplication> WordApplication1; // the word processor, connected only by BitBtn1Click

    // Opens the theory document in the word processor.
    void BitBtn1Click(TObject *Sender);
    // Shows the lab window modally.
    void BitBtn2Click(TObject *Sender);
    // Closes the main window, which ends the program.
    void BitBtn3Click(TObject *Sender);

private:
    void CreateControls();
};

extern TForm1 *Form1;

// The theory document beside the program's own executable, wherever the
// program was started from.
QString TheoryDocumentPath();
