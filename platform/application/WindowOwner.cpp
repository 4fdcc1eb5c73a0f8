#include "platform/application/WindowOwner.h"
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#ifdef BLOCKLAB_X11
#include <xcb/xcb.h>

namespace {

// Writes the window's owner into WM_TRANSIENT_FOR each time the window comes
// on the screen: Qt deletes the property when it maps a window that is no dialog.
class TransientForWriter : public QObject {
public:
    explicit TransientForWriter(QWindow *window) : QObject(window), FWindow(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && FWindow->isExposed())
            Write();
        return false;
    }

private:
    void Write()
    {
        // The offscreen platform offers the X interface too, without a connection.
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        const QWindow *owner = FWindow->transientParent();
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection() || !owner ||
            !owner->handle())
            return;
        const auto window = static_cast<xcb_window_t>(FWindow->winId());
        const auto ownerWindow = static_cast<xcb_window_t>(owner->winId());
        xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_TRANSIENT_FOR,
                            XCB_ATOM_WINDOW, 32, 1, &ownerWindow);
        xcb_flush(x11->connection());
    }

    QWindow *FWindow;
};

void WriteTransientForOnShow(QWindow *window)
{
    // By type, not findChild: the writer has no meta-object of its own.
    const QObjectList &children = window->children();
    if (std::none_of(children.begin(), children.end(),
                     [](const QObject *child) { return dynamic_cast<const TransientForWriter *>(child); }))
        new TransientForWriter(window);
}

} // namespace
#else
namespace {
void WriteTransientForOnShow(QWindow *) {}
} // namespace
#endif

void SetWindowOwner(QWidget *window, QWidget *owner)
{
    window->winId(); // the window handle exists from here on
    QWindow *handle = window->windowHandle();
    const bool other = owner && owner->window() != window;
    handle->setTransientParent(other ? owner->window()->windowHandle() : nullptr);
    WriteTransientForOnShow(handle);
}

QWidget *CurrentWindow()
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal ? modal : QApplication::activeWindow();
}
