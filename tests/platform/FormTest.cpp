// Forms: the modal showing, the deferred close, activation and focus.
#include "platform/application/Application.h"
#include "platform/controls/BitBtn.h"
#include "platform/application/Dialogs.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/controls/Menus.h"
#include "tests/support/MessageBoxRecorder.h"
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Drives real forms through Qt's event loop and checks their showing, closing, activation, focus,
// menus and ownership. Most tests build a ButtonForm, attach handlers to its buttons and send
// input through the native window. ShowModal and Run return only when the showing ends, so the
// input for them is queued beforehand with a zero timer, which fires inside their loop. The
// application member must exist before any form and outlive it.
class FormTest : public ::testing::Test {
protected:
    TApplication app;
};

// A form with three buttons in a row, made the way window definitions are.
struct ButtonForm : TForm {
    // Member initialisers run in this order before the constructor body, so the buttons take tab
    // orders 0, 1 and 2.
    TBitBtn *first = new TBitBtn(this);
    TBitBtn *second = new TBitBtn(this);
    TBitBtn *third = new TBitBtn(this);
    ButtonForm()
    {
        SetClientSize(300, 100);
        first->SetBounds(10, 10, 80, 25);
        second->SetBounds(100, 10, 80, 25);
        third->SetBounds(190, 10, 80, 25);
    }
};

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
    int count = 0;
    explicit PaintCounter(QWidget *w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint;
        // False passes the event on, so the widget still paints as usual.
        return false;
    }
};

// Clicks the centre of the control by way of its top-level native window, so that modal blocking
// and the search for the widget under the mouse take part as with a real click. The window must
// have been shown before, because the native handle does not exist until then.
void ClickThroughWindow(TWinControl *control)
{
    QWidget *w = control->Handle();
    QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, {}, w->mapTo(w->window(), w->rect().center()));
}

TEST_F(FormTest, ModalShowingBlocksOtherWindowsAndEndsAfterTheClosingHandler)
{
    ButtonForm main, dialog;
    main.Show();
    int mainClicks = 0;
    main.first->OnClick = [&](TObject *) { ++mainClicks; };
    bool visibleAfterClose = false;
    dialog.first->OnClick = [&](TObject *) {
        dialog.Close();
        // Read straight after Close: the form must still be visible, since closing waits for the
        // handler to finish.
        visibleAfterClose = dialog.Visible(); // the close waits for this handler
    };
    QTimer::singleShot(0, [&] {
        ClickThroughWindow(main.first); // blocked: the dialog is modal
        ClickThroughWindow(dialog.first);
    });
    const int result = dialog.ShowModal();
    // No button sets a result here, so a plain Close has to yield mrCancel.
    EXPECT_EQ(result, mrCancel);
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_FALSE(dialog.Visible());
    EXPECT_FALSE(dialog.Handle()->isVisible());
    EXPECT_EQ(mainClicks, 0);
    // The same click now counts, which shows that the earlier one was blocked by the dialog and
    // did not merely miss the button.
    ClickThroughWindow(main.first);
    EXPECT_EQ(mainClicks, 1);
}

TEST_F(FormTest, CloseBoxEndsTheModalShowing)
{
    ButtonForm dialog;
    // Closes the native widget with no button handler running, as the close box would. ShowModal
    // has to return for the test to go on.
    QTimer::singleShot(0, [&] { dialog.Handle()->close(); });
    dialog.ShowModal();
    EXPECT_FALSE(dialog.Visible());
}

TEST_F(FormTest, CloseBoxEndsAModalShowingStartedFromAHandler)
{
    ButtonForm main, dialog;
    main.first->OnClick = [&](TObject *) { dialog.ShowModal(); };
    main.Show();
    // The close box while only the main form's handler runs: it must not
    // wait for that handler, which waits for the dialog (a hang here fails
    // by the suite's time-out).
    QTimer::singleShot(0, [&] { dialog.Handle()->close(); });
    // Returns only after the nested ShowModal has ended, so the dialog's state can be checked
    // right away.
    main.first->Click();
    EXPECT_FALSE(dialog.Visible());
}

TEST_F(FormTest, ActivationRunsOncePerShowingAndNotAfterAMessageBox)
{
    ButtonForm dialog;
    int activations = 0;
    PaintCounter paints(dialog.ClientWidget());
    // Starts at -1 so that the expected 0 proves two things: the handler ran, and it ran before
    // the first paint.
    int paintsBeforeActivation = -1;
    dialog.OnActivate = [&](TObject *sender) {
        ++activations;
        EXPECT_EQ(sender, &dialog);
        if (activations == 1)
            paintsBeforeActivation = paints.count;
    };
    MessageBoxRecorder boxes;
    dialog.first->OnClick = [&](TObject *) { ShowMessage(QStringLiteral("hello")); };
    dialog.second->OnClick = [&](TObject *) { dialog.Close(); };
    for (int showing = 1; showing <= 2; ++showing) {
        // Each showing opens two message boxes and then closes the form. Closing a box makes the
        // form the active window again, and that must not count as another activation.
        QTimer::singleShot(0, [&] {
            ClickThroughWindow(dialog.first);
            ClickThroughWindow(dialog.first);
            ClickThroughWindow(dialog.second);
        });
        dialog.ShowModal();
        // One activation for each showing: 1 after the first and 2 after the second, whatever the
        // boxes did.
        EXPECT_EQ(activations, showing);
    }
    EXPECT_EQ(boxes.Texts(), QStringList({"hello", "hello", "hello", "hello"}));
    EXPECT_EQ(paintsBeforeActivation, 0);
    EXPECT_GT(paints.count, 0);
}

TEST_F(FormTest, FocusGoesToTheFirstEnabledTabStopInTabOrder)
{
    ButtonForm form;
    form.first->SetTabOrder(2);
    form.third->SetTabOrder(0);
    form.second->SetTabOrder(1);
    // The disabled button holds the lowest order, so focus must start at order 1, move to order 2
    // and then wrap past order 0 back to the second button.
    form.third->SetEnabled(false);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Handle()));
    EXPECT_EQ(QApplication::focusWidget(), form.second->Handle());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.first->Handle());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.second->Handle()); // the disabled one is skipped
}

TEST_F(FormTest, WindowedControlsTakeTheTabOrderOfTheirMaking)
{
    TForm form;
    auto *first = new TBitBtn(&form);
    new TLabel(&form); // drawn by its parent: no place in the tab order
    auto *second = new TBitBtn(&form);
    auto *third = new TBitBtn(&form);
    EXPECT_EQ(first->TabOrder(), 0);
    EXPECT_EQ(second->TabOrder(), 1);
    EXPECT_EQ(third->TabOrder(), 2);
    // Does not push the first button along: both now have order 0, and the second button keeps 1.
    third->SetTabOrder(0);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Handle()));
    // Equal orders keep the order of making: first, then third, then second.
    EXPECT_EQ(QApplication::focusWidget(), first->Handle());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), third->Handle());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), second->Handle());
}

TEST_F(FormTest, ClosingTheMainFormEndsTheMessageLoop)
{
    ButtonForm *main = nullptr;
    ButtonForm *second = nullptr;
    app.CreateForm(main);
    app.CreateForm(second);
    // The form created first becomes the main form; creating the second must neither replace it
    // nor show it.
    ASSERT_EQ(app.MainForm(), main);
    EXPECT_FALSE(second->Visible());
    main->first->OnClick = [&](TObject *) { main->Close(); };
    // Nothing in this test shows the main form, so the click can land only if Run has shown it by
    // the time the timer fires.
    QTimer::singleShot(0, [&] { ClickThroughWindow(main->first); });
    // Ends the loop after ten seconds if closing the main form did not, so that a failure is
    // reported instead of hanging.
    QTimer guard;
    bool timedOut = false;
    QObject::connect(&guard, &QTimer::timeout, [&] { timedOut = true; QCoreApplication::quit(); });
    guard.start(10000);
    app.Run();
    EXPECT_FALSE(timedOut);
    EXPECT_FALSE(main->Visible());
}

// A hidden form builds its menu bar when it shows; a shown one at once.
TEST_F(FormTest, OuterSizeOfASizeableFormWithMenuGivesTheDesignedClientArea)
{
    for (const bool menuAfterShowing : {false, true}) {
        SCOPED_TRACE(menuAfterShowing ? "menu given to the shown form" : "menu given to the hidden form");
        TForm form;
        auto menu = std::make_unique<TMainMenu>();
        // Add takes the item over and returns a plain pointer to it. These pointers stay in use
        // after the menu itself has moved to the form.
        TMenuItem *file = menu->Add(std::make_unique<TMenuItem>(QStringLiteral("Файл")));
        TMenuItem *exit = file->Add(std::make_unique<TMenuItem>(QStringLiteral("Выход")));
        int clicks = 0;
        exit->OnClick = [&](TObject *sender) { clicks += sender == exit; };
        if (menuAfterShowing) {
            // The client size is set before the menu arrives, so adding the bar to a shown form
            // must not take its height from the client area.
            form.SetClientSize(793, 546);
            form.Show();
            form.SetMenu(std::move(menu));
        } else {
            form.SetMenu(std::move(menu));
            // Here the outer size is given: 801 x 600 must leave a client area of 793 x 546, that
            // is 8 less across and 54 less down.
            form.SetBounds(189, 37, 801, 600);
            EXPECT_EQ(form.Handle()->findChild<QMenuBar *>(), nullptr);
            form.Show();
        }
        const auto *bar = form.Handle()->findChild<QMenuBar *>();
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->actions().size(), 1);
        EXPECT_EQ(bar->actions().front()->text(), QStringLiteral("Файл"));
        EXPECT_EQ(form.ClientWidth(), 793);
        EXPECT_EQ(form.ClientHeight(), 546);
        exit->Click();
        EXPECT_EQ(clicks, 1);
    }
}

#ifdef __linux__
// A shown form with a menu bar reads no picture through Qt's image plugins:
// the bar's extension button, hidden while the items fit, has no icon.
TEST_F(FormTest, AMenuBarLoadsNoImagePlugin)
{
    // Linux lists every file mapped into the process here, so a loaded image plugin shows up by
    // its directory name.
    const auto pluginsMapped = [] {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
    };
    // The check below means something only if no plugin is loaded yet; one loaded earlier in the
    // same process stops the test here.
    ASSERT_FALSE(pluginsMapped());
    TForm form;
    auto menu = std::make_unique<TMainMenu>();
    menu->Add(std::make_unique<TMenuItem>(QStringLiteral("Файл")));
    form.SetMenu(std::move(menu));
    form.SetClientSize(300, 100);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Handle()));
    // Forces the whole form to be drawn, so that any icon needed for painting would have been
    // loaded by now.
    form.Handle()->grab();
    ASSERT_NE(form.Handle()->findChild<QMenuBar *>(), nullptr);
    EXPECT_FALSE(pluginsMapped());
}
#endif

// Keys reach the focused button the way the platform delivers them: through
// the window, to its focus widget.
TEST_F(FormTest, EnterAndSpaceClickTheFocusedButtonUnlessShiftCtrlOrAltIsHeld)
{
    struct KeyCase {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int clicks;
    };
    // Enter on the keypad carries a modifier of its own and must still click, so a rule that
    // refused every modifier would fail that row.
    const KeyCase cases[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, 1},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 1},
        {"Space", Qt::Key_Space, Qt::NoModifier, 1},
        {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, 0},
        {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, 0},
        {"Alt+Enter", Qt::Key_Return, Qt::AltModifier, 0},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, 0},
    };
    ButtonForm form;
    int firstClicks = 0, secondClicks = 0;
    form.first->OnClick = [&](TObject *) { ++firstClicks; };
    form.second->OnClick = [&](TObject *) { ++secondClicks; };
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Handle()));
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        firstClicks = secondClicks = 0;
        // Focus is put back on the second button before each key. It is not first in tab order, so
        // a key that went to the first button instead would be caught.
        form.second->Handle()->setFocus();
        QTest::keyClick(form.Handle()->windowHandle(), c.key, c.modifiers);
        EXPECT_EQ(secondClicks, c.clicks);
        EXPECT_EQ(firstClicks, 0) << "a button without the focus was clicked";
    }
}

// A modal showing belongs to the window it came from, so the desktop lists
// the program once; once closed, to none.
TEST_F(FormTest, ModalShowingBelongsToTheWindowItWasShownFrom)
{
    ButtonForm *main = nullptr, *other = nullptr, *dialog = nullptr;
    app.CreateForm(main);
    app.CreateForm(other);
    app.CreateForm(dialog);
    main->Show();
    other->Show();
    // The same dialog is shown twice from different windows, so an owner left over from the first
    // round would fail the second.
    for (ButtonForm *from : {other, main}) {
        from->Handle()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(from->Handle()));
        QWindow *owner = nullptr;
        // The owner is read while the dialog is open, because closing clears it.
        QTimer::singleShot(0, [&] {
            owner = dialog->Handle()->windowHandle()->transientParent();
            dialog->Close();
        });
        dialog->ShowModal();
        EXPECT_EQ(owner, from->Handle()->windowHandle());
        EXPECT_EQ(dialog->Handle()->windowHandle()->transientParent(), nullptr) << "still owned after closing";
    }
}

} // namespace
