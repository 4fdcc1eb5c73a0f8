// The main window as designed: places, sizes, texts, fonts, colours, tab
// order, the handler each button calls and the office component's settings.
// The handlers are in Lab1.cpp.
#include "platform/controls/BitBtn.h"
#include "platform/controls/Label.h"
#include "shell/Lab1.h"
#include "platform/controls/Panel.h"
#include "platform/controls/Shape.h"
#include "platform/controls/WindowDefinition.h"
#include "platform/office/WordApplication.h"

namespace {

const TFont NameFont{QStringLiteral("MS Sans Serif"), 10, false, clNavy};
const TFont TitleFont{QStringLiteral("Times New Roman"), 18, false, clBlue};
const TFont CommandFont{QStringLiteral("MS Sans Serif"), 8, false, clNavy};

// An opaque label: its rectangle is filled with its colour under the text.
TLabel *OpaqueLabel(TWinControl *parent, const char *name, int left, int top, const QString &caption,
                    const TFont &font, TColor color)
{
    auto *label = Place(new TLabel(parent), name, left, top, 0, 0);
    label->SetFont(font);
    label->SetColor(color);
    label->SetCaption(caption);
    return label;
}

// The three commands share the left edge 96, the size 225 x 33 and the font. Their tops of 80, 136
// and 192 leave 23 pixels between neighbours.
TBitBtn *Command(TWinControl *parent, const char *name, int top, const QString &caption, int tabOrder)
{
    auto *button = Place(new TBitBtn(parent), name, 96, top, 225, 33);
    button->SetFont(CommandFont);
    button->SetCaption(caption);
    button->SetTabOrder(tabOrder);
    return button;
}

} // namespace

TForm1::TForm1()
{
    CreateControls();
}

// Defaulted here because the header only forward-declares TWordApplication, and unique_ptr needs
// the complete type to delete it.
TForm1::~TForm1() = default;

void TForm1::CreateControls()
{
    SetName(QStringLiteral("Form1"));
    SetCaption(QStringLiteral("Лабораторная работа"));
    SetBorderStyle(TBorderStyle::bsSingle);
    // Gives the position; the size comes from the client size set next.
    SetBounds(212, 115, 0, 0);
    SetClientSize(427, 338);
    SetColor(clBtnFace);

    // Painted on the window's surface, each over the ones before.
    Shape1 = Place(new TShape(this), "Shape1", 8, 8, 409, 33);
    Label1 = OpaqueLabel(this, "Label1", 35, 15, QStringLiteral("Ворселиум"), NameFont, clBtnHighlight);
    Shape2 = Place(new TShape(this), "Shape2", 161, 311, 113, 24);
    Label3 = OpaqueLabel(this, "Label3", 204, 315, QStringLiteral("2002"), NameFont, clBtnHighlight);

    // The title and the commands take this panel as parent, so their places count from its corner:
    // BitBtn1 at 96, 80 lies near 104, 128 in the window.
    Panel1 = Place(new TPanel(this), "Panel1", 8, 48, 409, 257);
    Panel1->SetTabOrder(0);
    Label2 = OpaqueLabel(Panel1, "Label2", 104, 24, QStringLiteral("Лабораторная работа"), TitleFont, clBtnFace);
    BitBtn1 = Command(Panel1, "BitBtn1", 80, QStringLiteral("Задание"), 0);
    // The handler holds a bare pointer to the form, so it must not run after the form is gone.
    BitBtn1->OnClick = [this](TObject *Sender) { BitBtn1Click(Sender); };
    BitBtn2 = Command(Panel1, "BitBtn2", 136, QStringLiteral("Начало лабораторной работы"), 1);
    BitBtn2->OnClick = [this](TObject *Sender) { BitBtn2Click(Sender); };
    BitBtn3 = Command(Panel1, "BitBtn3", 192, QStringLiteral("Выход"), 2);
    BitBtn3->OnClick = [this](TObject *Sender) { BitBtn3Click(Sender); };

    // BitBtn1Click uses this object without a null check, so it must exist before the first click.
    // Connecting is left to that handler, which also disconnects once the document is open; with
    // AutoQuit off, that is not meant to close Word.
    WordApplication1 = std::make_unique<TWordApplication>();
    WordApplication1->SetAutoConnect(false);
    WordApplication1->SetConnectKind(ckRunningOrNew);
    WordApplication1->SetAutoQuit(false);
}
