#include "platform/controls/Form.h"
#include "platform/application/Application.h"
#include "platform/controls/ControlHost.h"
#include "platform/application/Dispatch.h"
#include "platform/base/Exception.h"
#include "platform/controls/Menus.h"
#include "platform/application/WindowOwner.h"
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMenuBar>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The classic window metrics the designs were made with: they turn an outer
// size of 801 × 600 with a menu into a client area of 793 × 546.
constexpr int SizeableFrame = 4;
constexpr int SingleFrame = 3;
constexpr int CaptionHeight = 26;
constexpr int MenuHeight = 20;

} // namespace

class TForm::Window : public QWidget {
public:
    explicit Window(TForm &form) : FForm(form) {}

protected:
    // The close box takes the same path as Close().
    void closeEvent(QCloseEvent *event) override
    {
        event->ignore();
        FForm.Close();
    }

private:
    TForm &FForm;
};

TForm::TForm() : TWinControl(nullptr, new Window(*this))
{
    auto *layout = new QVBoxLayout(Handle());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FScroll = new QScrollArea;
    FScroll->setFrameShape(QFrame::NoFrame);
    FScroll->setFocusPolicy(Qt::NoFocus);
    FScroll->setWidgetResizable(true);
    FClient = new ControlHost(*this);
    FScroll->setWidget(FClient);
    layout->addWidget(FScroll);
    SetVisible(false);
}

TForm::~TForm()
{
    // The menu's actions belong to the window; drop the menu while both exist.
    FMenu.reset();
}

QWidget *TForm::ClientWidget() const
{
    return FClient;
}

void TForm::SetBorderStyle(TBorderStyle style)
{
    FBorderStyle = style;
    ApplyGeometry();
}

QSize TForm::FrameExtra() const
{
    const int frame = FBorderStyle == TBorderStyle::bsSizeable ? SizeableFrame : SingleFrame;
    return {2 * frame, 2 * frame + CaptionHeight + (FMenu ? MenuHeight : 0)};
}

void TForm::SetClientSize(int AClientWidth, int AClientHeight)
{
    FClientSize = QSize(AClientWidth, AClientHeight);
    const QSize outer = FClientSize + FrameExtra();
    SetBounds(Left(), Top(), outer.width(), outer.height());
    ApplyGeometry();
}

int TForm::ClientWidth() const
{
    return FScroll->width();
}

int TForm::ClientHeight() const
{
    return FScroll->height();
}

void TForm::BoundsChanged()
{
    FClientSize = BoundsRect().size() - FrameExtra();
    ApplyGeometry();
}

void TForm::ApplyGeometry()
{
    QWidget *window = Handle();
    const int menuBar = FMenuBar ? FMenuBar->heightForWidth(FClientSize.width()) : 0;
    const QSize size(std::max(FClientSize.width(), 0), std::max(FClientSize.height(), 0) + menuBar);
    window->move(Left(), Top());
    if (FBorderStyle == TBorderStyle::bsSingle) {
        window->setFixedSize(size);
    } else {
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window->resize(size);
    }
}

TMainMenu *TForm::SetMenu(std::unique_ptr<TMainMenu> menu)
{
    delete FMenuBar;
    FMenuBar = nullptr;
    static_cast<QVBoxLayout *>(Handle()->layout())->setMenuBar(nullptr);
    FMenu = std::move(menu);
    // Qt's menu bar loads icons and sets up its font as it is made and
    // measured: a hidden form leaves that until it shows.
    FMenuBarPending = FMenu != nullptr;
    if (FMenuBarPending && Visible())
        BuildMenuBar();
    else
        ApplyGeometry();
    return FMenu.get();
}

void TForm::BuildMenuBar()
{
    FMenuBarPending = false;
    FMenuBar = FMenu->CreateMenuBar(Handle());
    // A child made after its window showed stays hidden, and the layout
    // would leave it no room.
    FMenuBar->show();
    static_cast<QVBoxLayout *>(Handle()->layout())->setMenuBar(FMenuBar);
    ApplyGeometry();
}

void TForm::PrepareToShow()
{
    if (FMenuBarPending)
        BuildMenuBar();
    if (FScrollRangePending)
        UpdateScrollRange();
}

void TForm::CaptionChanged()
{
    Handle()->setWindowTitle(Caption());
    TWinControl::CaptionChanged();
}

void TForm::VisibleChanged()
{
    Handle()->setVisible(Visible());
}

void TForm::ChildBoundsChanged()
{
    // Nothing scrolls in a hidden window: worked out when it shows, its
    // labels need not measure their texts before.
    if (!Visible()) {
        FScrollRangePending = true;
        return;
    }
    UpdateScrollRange();
}

void TForm::UpdateScrollRange()
{
    // The client area scrolls once it is smaller than what the controls reach.
    FScrollRangePending = false;
    QSize reach(0, 0);
    for (TControl *c : Controls())
        if (c->Visible() && c->Align() == TAlign::alNone)
            reach = reach.expandedTo(QSize(c->Left() + c->Width(), c->Top() + c->Height()));
    FClient->setMinimumSize(reach);
}

void TForm::ApplyTabOrder()
{
    QWidget *previous = nullptr;
    for (TWinControl *control : TabSequence()) {
        QWidget *widget = control->Handle();
        if (!(widget->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void TForm::FocusFirstTabStop()
{
    QWidget *focused = Handle()->focusWidget();
    if (focused && focused->isEnabled() && focused->isVisible())
        return;
    for (TWinControl *control : TabSequence()) {
        QWidget *widget = control->Handle();
        if (control->TabStop() && widget->isEnabled() && widget->isVisible()) {
            widget->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
    }
}

void TForm::ShowAndActivate()
{
    FOuterHandlers = RunningHandlers();
    ApplyTabOrder();
    PrepareToShow();
    // A native window that this show creates is made above its siblings:
    // raising it as well only has the server report its geometry anew, which
    // costs round trips before the first paint.
    const bool existed = Handle()->testAttribute(Qt::WA_WState_Created);
    SetVisible(true);
    if (existed)
        Handle()->raise();
    Handle()->activateWindow();
    // Nothing has been painted yet: paints wait for the event loop.
    DispatchEvent(OnActivate, this);
    FocusFirstTabStop();
}

void TForm::Show()
{
    if (Visible()) {
        Handle()->raise();
        return;
    }
    ShowAndActivate();
}

int TForm::ShowModal()
{
    if (Visible() || Modal())
        throw Exception(QStringLiteral("Cannot make a visible window modal"));
    QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    // The window belongs to the one it was shown from: the desktop lists the
    // program once and keeps this window above its owner.
    SetWindowOwner(Handle(), CurrentWindow());
    Handle()->setWindowModality(Qt::ApplicationModal);
    FModalResult = mrNone;
    QEventLoop loop;
    FModalLoop = &loop;
    ShowAndActivate();
    if (Visible())
        loop.exec(QEventLoop::DialogExec);
    FModalLoop = nullptr;
    Handle()->setWindowModality(Qt::NonModal);
    SetWindowOwner(Handle(), nullptr);
    if (previouslyActive)
        previouslyActive->activateWindow();
    return FModalResult;
}

void TForm::Close()
{
    QPointer<QWidget> window = Handle();
    AfterRunningHandler(
        [this, window] {
            if (window)
                CloseNow();
        },
        FOuterHandlers);
}

void TForm::CloseNow()
{
    if (!Visible())
        return;
    SetVisible(false);
    if (FModalLoop) {
        if (FModalResult == mrNone)
            FModalResult = mrCancel;
        FModalLoop->quit();
    }
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}
