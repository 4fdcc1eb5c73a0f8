/*
 * Runs the work on a second thread while the calling thread waits and asks the judge about every
 * OfficeWaitTick. On the application's event loop thread the wait processes events, elsewhere it
 * sleeps on a condition variable. Both threads meet in an Outcome on the caller's stack, so every
 * way out joins the worker first.
 */
#include "platform/office/uno/OfficeWait.h"
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace {

struct Outcome {
    std::mutex Guard;
    std::condition_variable Ended;
    bool Done = false;
    std::exception_ptr Failure;
};

bool OnEventLoopThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && application->thread() == QThread::currentThread();
}

} // namespace

bool AwaitOffice(const std::function<void()> &work, const std::function<bool()> &keepWaiting,
                 const std::function<void()> &abandon)
{
    Outcome outcome;
    // Fetched here because instance() on the worker would look up the worker's own dispatcher.
    QAbstractEventDispatcher *const dispatcher =
        OnEventLoopThread() ? QAbstractEventDispatcher::instance() : nullptr;
    std::thread worker([&] {
        std::exception_ptr failure;
        try {
            work();
        } catch (...) {
            // Kept for the caller, since an exception leaving a thread's function would terminate
            // the program.
            failure = std::current_exception();
        }
        {
            const std::lock_guard lock(outcome.Guard);
            outcome.Done = true;
            outcome.Failure = failure;
        }
        outcome.Ended.notify_all();
        // The condition variable does not wake a thread waiting in processEvents.
        if (dispatcher)
            dispatcher->wakeUp();
    });

    const auto done = [&] {
        const std::lock_guard lock(outcome.Guard);
        return outcome.Done;
    };
    try {
        if (dispatcher) {
            QTimer tick; // wakes the loop to ask the judge, even when nothing else happens
            tick.setTimerType(Qt::PreciseTimer);
            tick.start(OfficeWaitTick);
            auto nextJudgement = std::chrono::steady_clock::now() + OfficeWaitTick;
            while (!done()) {
                // Events can wake the loop many times within 100 ms; the judge is still asked
                // once.
                if (std::chrono::steady_clock::now() >= nextJudgement) {
                    if (!keepWaiting())
                        break;
                    nextJudgement = std::chrono::steady_clock::now() + OfficeWaitTick;
                }
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
            }
        } else {
            std::unique_lock lock(outcome.Guard);
            while (!outcome.Ended.wait_for(lock, OfficeWaitTick, [&] { return outcome.Done; })) {
                // Unlocked while the judge runs, so the worker can record its end meanwhile.
                lock.unlock();
                const bool goOn = keepWaiting();
                lock.lock();
                if (!goOn)
                    break;
            }
        }
    } catch (...) {
        // A judge that fails gives up: the work ends before the failure goes on.
        abandon();
        worker.join();
        throw;
    }
    // Asked afresh: work that ended while the judge gave up still counts as in time.
    const bool inTime = done();
    if (!inTime)
        abandon();
    worker.join();
    if (inTime && outcome.Failure)
        std::rethrow_exception(outcome.Failure);
    return inTime;
}
