#pragma once
// The main window: the institution's name, the three commands (theory,
// start of the lab, exit) and the year.
#include "Form.h"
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

    TLabel *Label1;
    TShape *Shape1;
    TPanel *Panel1;
    TLabel *Label2;
    TBitBtn *BitBtn1;
    TBitBtn *BitBtn2;
    TBitBtn *BitBtn3;
    TShape *Shape2;
    TLabel *Label3;
    std::unique_ptr<TWordApplication> WordApplication1;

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
