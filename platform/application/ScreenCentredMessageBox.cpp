#include "platform/application/ScreenCentredMessageBox.h"
#include "platform/application/WindowOwner.h"
#include <QApplication>
#include <QScreen>
#include <QWindow>

namespace {

constexpr int FrameCheckInterval = 10; // ms
constexpr int FrameChecks = 100;       // a window manager frames a window well within a second
constexpr int FramedChecks = 10;       // and once framed, for a while, in case it is moved again

// The frame around a window on the screen; none without a window manager.
QMargins FrameOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// The frame the box is likely to get: that of a shown window of the program
// that, like the box, cannot be resized, else that of the active window.
QMargins LikelyFrame(const QWidget *box)
{
    const QWidget *model = QApplication::activeWindow();
    for (const QWidget *window : QApplication::topLevelWidgets())
        if (window != box && window->isVisible() && window->minimumSize() == window->maximumSize())
            model = window;
    return model && model != box ? FrameOf(model) : QMargins();
}

} // namespace

ScreenCentredMessageBox::ScreenCentredMessageBox(Icon icon, const QString &caption, const QString &text)
    : QMessageBox(icon, caption, text, QMessageBox::Ok)
{
    FFrameWatch.setInterval(FrameCheckInterval);
    connect(&FFrameWatch, &QTimer::timeout, this, [this] { CentreOnceFramed(); });
}

int ScreenCentredMessageBox::exec()
{
    FOwner = CurrentWindow();
    return QMessageBox::exec();
}

void ScreenCentredMessageBox::showEvent(QShowEvent *event)
{
    // The window exists now, not yet on the screen. Made earlier, it would
    // have been placed before the box had its size.
    SetWindowOwner(this, FOwner);
    // The base class sizes the box and places it with a guess of the frame
    // that leaves it off the middle.
    QMessageBox::showEvent(event);
    Centre(LikelyFrame(this));
    FFrameChecks = 0;
    FFramedChecks = 0;
    FFrameWatch.start();
}

void ScreenCentredMessageBox::CentreOnceFramed()
{
    // Kept a little longer once framed: the window manager may still move it.
    const QMargins frame = FrameOf(this);
    if (!frame.isNull()) {
        Centre(frame);
        ++FFramedChecks;
    }
    if (FFramedChecks >= FramedChecks || ++FFrameChecks >= FrameChecks || !isVisible())
        FFrameWatch.stop();
}

void ScreenCentredMessageBox::Centre(const QMargins &frame)
{
    const QScreen *screen = windowHandle() && windowHandle()->screen() ? windowHandle()->screen()
                                                                      : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize outer = size().grownBy(frame);
    const QPoint client(area.left() + (area.width() - outer.width()) / 2 + frame.left(),
                        area.top() + (area.height() - outer.height()) / 2 + frame.top());
    // The client area's place: what the frame adds is the window manager's.
    if (geometry().topLeft() != client)
        setGeometry(QRect(client, size()));
}
