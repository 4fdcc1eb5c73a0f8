// The lab window as designed: places, sizes, texts, fonts, colours, pictures,
// tab order and the handler each event calls. The handlers are in Unit2.cpp.
#include "platform/controls/Bevel.h"
#include "lab/CoreText.h"
#include "platform/controls/BitBtn.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/Menus.h"
#include "platform/controls/Panel.h"
#include "lab/core/Schemes.h"
#include "platform/controls/Shape.h"
#include "platform/controls/WindowDefinition.h"
#include "platform/grid/StringGrid.h"
#include "lab/Unit2.h"
#include <QDir>
#include <optional>

namespace {

const TFont TitleFont{QStringLiteral("Times New Roman"), 12, true, clBlue};
const TFont HeadingFont{QStringLiteral("Times New Roman"), 12, false, clBlue};
const TFont PaneTitleFont{QStringLiteral("MS Sans Serif"), 8, true, clNavy};

// The font comes before the caption, so the label measures its text once, in
// its own font.
TLabel *TransparentLabel(TWinControl *parent, const char *name, int left, int top, const QString &caption,
                         const std::optional<TFont> &font = std::nullopt)
{
    auto *label = Place(new TLabel(parent), name, left, top, 0, 0);
    label->SetTransparent(true);
    if (font)
        label->SetFont(*font);
    label->SetCaption(caption);
    return label;
}

TBitBtn *Button(TWinControl *parent, const char *name, int left, int top, int width, const QString &caption,
                int tabOrder)
{
    auto *button = Place(new TBitBtn(parent), name, left, top, width, 25);
    button->SetCaption(caption);
    button->SetTabOrder(tabOrder);
    return button;
}

} // namespace

TForm2::TForm2()
    : FContent(labcontent::ContentOfWorkingDirectory(
          QDir::toNativeSeparators(QDir::current().absoluteFilePath(QString::fromUtf8(labpack::PackFileName)))
              .toStdString())),
      Progress(FContent.schemes)
{
    CreateControls();
}

void TForm2::CreateControls()
{
    SetName(QStringLiteral("Form2"));
    SetCaption(QStringLiteral("Лабораторная работа"));
    SetColor(clBtnFace);

    auto menu = std::make_unique<TMainMenu>();
    N1 = menu->Add(std::make_unique<TMenuItem>(QStringLiteral("Файл")));
    N2 = N1->Add(std::make_unique<TMenuItem>(QStringLiteral("Выход")));
    N2->OnClick = [this](TObject *Sender) { N2Click(Sender); };
    MainMenu1 = SetMenu(std::move(menu));
    SetBounds(189, 37, 801, 600);
    OnActivate = [this](TObject *Sender) { FormActivate(Sender); };

    // Painted on the window's surface, each over the ones before; the
    // surface is kept, so a repaint copies it instead of stretching the
    // background and painting all of them again.
    SetKeepsFace(true);
    Image4 = Place(new TImage(this), "Image4", 0, 0, 793, 546);
    Image4->SetAlign(TAlign::alClient);
    Image4->SetStretch(true);
    Image4->Picture().LoadBuiltIn(QStringLiteral(":/assets/lab_background.jpg"));
    Shape2 = Place(new TShape(this), "Shape2", 422, 75, 307, 18);
    Shape1 = Place(new TShape(this), "Shape1", 194, 10, 417, 39);
    Label1 = TransparentLabel(this, "Label1", 210, 18, QStringLiteral("Преобразования структурных схем линейных систем"), TitleFont);
    Shape6 = Place(new TShape(this), "Shape6", 42, 517, 699, 28);
    Label3 = TransparentLabel(this, "Label3", 53, 520, QStringLiteral("Операция:"), HeadingFont);
    // The first scheme's operation is the designed caption, its rows the grid's.
    const labcore::Scheme &first =
        FContent.schemes.Count() > 0 ? FContent.schemes.schemes.front() : *labcore::FindScheme(1);
    Label5 = TransparentLabel(this, "Label5", 131, 524, CoreText(first.operation));
    Bevel1 = Place(new TBevel(this), "Bevel1", 44, 56, 332, 265);
    Shape3 = Place(new TShape(this), "Shape3", 54, 75, 307, 18);
    Label4 = TransparentLabel(this, "Label4", 154, 77, QStringLiteral("Исходная схема"), PaneTitleFont);
    Label2 = TransparentLabel(this, "Label2", 514, 77, QStringLiteral("Эквивалентная схема"), PaneTitleFont);
    Bevel3 = Place(new TBevel(this), "Bevel3", 409, 336, 332, 169);
    Label6 = TransparentLabel(this, "Label6", 699, 525, QStringLiteral("Label6"));
    Bevel4 = Place(new TBevel(this), "Bevel4", 407, 56, 332, 265);

    // Controls with windows of their own, above the surface, in tab order.
    BitBtn1 = Button(this, "BitBtn1", 441, 383, 265, QStringLiteral("Проверка"), 0);
    BitBtn1->OnClick = [this](TObject *Sender) { BitBtn1Click(Sender); };
    BitBtn2 = Button(this, "BitBtn2", 441, 411, 265, QStringLiteral("Следующая схема"), 1);
    BitBtn2->SetEnabled(false);
    BitBtn2->OnClick = [this](TObject *Sender) { BitBtn2Click(Sender); };
    BitBtn3 = Button(this, "BitBtn3", 440, 438, 266, QStringLiteral("Выход"), 2);
    BitBtn3->OnClick = [this](TObject *Sender) { BitBtn3Click(Sender); };

    StringGrid1 = Place(new TStringGrid(this), "StringGrid1", 41, 335, 336, 170);
    StringGrid1->SetTabOrder(3);
    StringGrid1->SetColCount(3);
    StringGrid1->SetRowCount(first.RowCount());
    StringGrid1->SetColWidths(0, 141);
    StringGrid1->SetColWidths(1, 93);
    StringGrid1->SetColWidths(2, 96);
    StringGrid1->SetDefaultRowHeight(24);
    StringGrid1->SetOptions(GridOption::goFixedVertLine | GridOption::goFixedHorzLine | GridOption::goVertLine |
                            GridOption::goHorzLine | GridOption::goRangeSelect | GridOption::goEditing |
                            GridOption::goTabs);
    StringGrid1->SetCtl3D(true);

    // The two picture panes: a white field with the picture box over it,
    // both showing the built-in placeholder until a scheme is loaded.
    Panel3 = Place(new TPanel(this), "Panel3", 53, 108, 309, 196);
    Panel3->SetTabOrder(4);
    Shape4 = Place(new TShape(Panel3), "Shape4", 2, 2, 305, 192);
    Image1 = Place(new TImage(Panel3), "Image1", 2, 2, 303, 191);
    Panel4 = Place(new TPanel(this), "Panel4", 421, 108, 309, 196);
    Panel4->SetTabOrder(5);
    Shape5 = Place(new TShape(Panel4), "Shape5", 2, 2, 305, 192);
    Image2 = Place(new TImage(Panel4), "Image2", 2, 2, 303, 191);
    for (TImage *image : {Image1, Image2}) {
        image->SetCenter(true);
        image->SetTransparent(true);
    }
    // The place for an asked transfer function, above "Проверка" in the
    // buttons' frame, shown only for a scheme that asks one. A pane of its
    // own: showing it, or naming another block in it, leaves the window's
    // surface as it was painted.
    Panel5 = Place(new TPanel(this), "Panel5", 441, 345, 265, 29);
    Panel5->SetTabOrder(6);
    Panel5->SetVisible(false);
    Label7 = TransparentLabel(Panel5, "Label7", 8, 8, QStringLiteral("W ="));
    Edit1 = Place(new TEdit(Panel5), "Edit1", 32, 4, 229, 21);

    Image1->Picture().LoadBuiltIn(QStringLiteral(":/assets/scheme_placeholder.bmp"));
    Image2->Picture().SetGraphic(Image1->Picture().Graphic());
}
