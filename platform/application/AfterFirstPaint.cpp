#include "platform/application/AfterFirstPaint.h"
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QWidget>
#include <utility>

namespace {

// Lives on the window, so its steps go with it.
class StepRunner : public QObject {
public:
    StepRunner(QWidget *window, std::vector<std::function<void()>> steps)
        : QObject(window), FSteps(std::move(steps))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The native window exists once the window is shown. Its first
        // exposure paints the widgets and puts them on the screen: the first
        // step waits for the pass after it.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && event->type() == QEvent::Show && widget->windowHandle()) {
            widget->removeEventFilter(this);
            widget->windowHandle()->installEventFilter(this);
        } else if (auto *window = qobject_cast<QWindow *>(watched);
                   window && event->type() == QEvent::Expose && window->isExposed()) {
            window->removeEventFilter(this);
            RunNextLater();
        }
        return false;
    }

private:
    void RunNextLater()
    {
        QTimer::singleShot(0, this, [this] {
            if (FNext == FSteps.size()) {
                deleteLater();
                return;
            }
            // What the step holds goes once it has run; a step may close the window.
            const std::function<void()> step = std::move(FSteps[FNext++]);
            const QPointer<StepRunner> self(this);
            step();
            if (self)
                RunNextLater();
        });
    }

    std::vector<std::function<void()>> FSteps;
    std::size_t FNext = 0;
};

} // namespace

void RunAfterFirstPaint(QWidget *window, std::vector<std::function<void()>> steps)
{
    new StepRunner(window, std::move(steps));
}
