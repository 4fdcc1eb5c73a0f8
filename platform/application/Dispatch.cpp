/*
 * Runs handlers under a depth counter and sends what escapes them, or the actions they postponed,
 * to one error report. Counter and queue are plain globals, so calls must stay on one thread.
 */
#include "platform/application/Dispatch.h"
#include "platform/application/Application.h"
#include "platform/base/Exception.h"
#include <utility>
#include <vector>

namespace {

struct Deferred {
    int depth;
    std::function<void()> action;
};

int handlerDepth = 0;
std::vector<Deferred> deferred;

void ReportCurrentException()
{
    // Needs an exception in flight: the bare throw raises it again to sort it by type, EAbort
    // before its base Exception.
    try {
        throw;
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        Application->ShowException(e.Message());
    } catch (const std::exception &e) {
        Application->ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        Application->ShowException(QStringLiteral("Unknown failure"));
    }
}

// Runs what the handler at this depth (or one nested in it) left for its end.
void RunDeferred(int depth)
{
    // Taken out of the queue before running, since an action may itself defer and change the
    // vector.
    std::vector<std::function<void()>> due;
    for (auto it = deferred.begin(); it != deferred.end();) {
        if (it->depth >= depth) {
            due.push_back(std::move(it->action));
            it = deferred.erase(it);
        } else {
            ++it;
        }
    }
    for (auto &action : due)
        action();
}

} // namespace

void DispatchEvent(const TNotifyEvent &handler, TObject *Sender)
{
    if (!handler)
        return;
    const int depth = ++handlerDepth;
    try {
        handler(Sender);
    } catch (...) {
        ReportCurrentException();
    }
    --handlerDepth;
    try {
        RunDeferred(depth);
    } catch (...) {
        ReportCurrentException();
    }
}

int RunningHandlers()
{
    return handlerDepth;
}

void AfterRunningHandler(std::function<void()> action, int outer)
{
    // With two handlers running, outer 1 queues the action at depth 2, while outer 2 runs it at
    // once.
    if (handlerDepth <= outer)
        action();
    else
        deferred.push_back({handlerDepth, std::move(action)});
}
