#pragma once
// A top-level window: caption, place, size, colour, font, menu; shown
// normally or modally. Its client area scrolls when it is smaller than what
// its controls reach.
#include "platform/application/ApplicationForm.h"
#include "platform/controls/WinControl.h"
#include <QPointer>
#include <QSize>
#include <memory>

class QEventLoop;
class QScrollArea;
class TMainMenu;

enum class TBorderStyle {
    bsSizeable, // a border the user can drag; outer sizes include it
    bsSingle,   // a thin fixed border
};

enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

class TForm : public TWinControl, public TApplicationForm {
public:
    TForm();
    ~TForm() override;

    QWidget *ClientWidget() const override;

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle style);

    // SetBounds places the outer corner on the screen and gives the outer
    // size, frame, title bar and menu bar included; SetClientSize gives the
    // client area instead.
    void SetClientSize(int AClientWidth, int AClientHeight);
    int ClientWidth() const;
    int ClientHeight() const;

    // Gives the form its menu bar, built from the items the menu holds now,
    // or, in a hidden form, from those it holds when the form first shows.
    TMainMenu *SetMenu(std::unique_ptr<TMainMenu> menu);
    TMainMenu *Menu() const { return FMenu.get(); }

    // Fired once at the start of every showing, before the first paint.
    TNotifyEvent OnActivate;

    void Show() override;
    // Shows the form with every other window disabled and returns when it closes.
    int ShowModal();
    // Hides the form once the running handler has returned; ends a modal
    // showing, and the application when this is the main form.
    void Close();
    bool Modal() const { return FModalLoop != nullptr; }

    // Does what a hidden form leaves until it shows: builds its menu bar and
    // works out its scroll range, so that laying it out gives what showing
    // it will.
    void PrepareToShow();

protected:
    void BoundsChanged() override;
    void VisibleChanged() override;
    void CaptionChanged() override;
    void ChildBoundsChanged() override;

private:
    class Window;
    void ShowAndActivate();
    void CloseNow();
    void ApplyTabOrder();
    void FocusFirstTabStop();
    void ApplyGeometry();
    void BuildMenuBar();
    void UpdateScrollRange();
    QSize FrameExtra() const;

    TBorderStyle FBorderStyle = TBorderStyle::bsSizeable;
    QSize FClientSize;
    bool FScrollRangePending = false;
    QScrollArea *FScroll;
    QWidget *FClient;
    std::unique_ptr<TMainMenu> FMenu;
    QWidget *FMenuBar = nullptr;
    bool FMenuBarPending = false;
    QEventLoop *FModalLoop = nullptr;
    // Handlers already running when the current showing began.
    int FOuterHandlers = 0;
    int FModalResult = mrNone;
};
