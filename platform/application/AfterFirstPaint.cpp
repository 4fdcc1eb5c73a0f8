#include "AfterFirstPaint.h"
#include <QEvent>
#include <QTimer>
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
        // The window's buffer reaches the screen once this paint and its
        // children's are done: the first step waits for the next pass.
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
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
            // What the step holds goes once it has run.
            const std::function<void()> step = std::move(FSteps[FNext++]);
            step();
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
