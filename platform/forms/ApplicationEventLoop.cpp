/*
 * Forwards each request of the lower layers to the installed widgetset or to the application's
 * Post.
 */
#include "platform/forms/ApplicationEventLoop.h"

#include "platform/forms/Application.h"
#include "platform/forms/WidgetSet.h"

namespace halvix {

bool TApplicationEventLoop::Available() const { return WidgetSet() != nullptr; }

// The widgetset runs watches and timers inside the exception boundary already.
std::unique_ptr<TLoopWatch> TApplicationEventLoop::WatchReadable(int fd, std::function<void()> ready) {
    // Needs Available() to be true, as StartTimer does: the widgetset is used without a check.
    return WidgetSet()->WatchReadable(fd, std::move(ready));
}

std::unique_ptr<TLoopWatch> TApplicationEventLoop::StartTimer(int milliseconds, std::function<void()> task) {
    return WidgetSet()->StartTimer(milliseconds, std::move(task));
}

void TApplicationEventLoop::Post(std::function<void()> task) { FApp.Post(std::move(task)); }

void TApplicationEventLoop::ReportError(std::exception_ptr error) {
    // Rethrown inside a posted task, the stored error becomes the current exception that
    // HandleException needs.
    FApp.Post([error] { std::rethrow_exception(error); });
}

} // namespace halvix
