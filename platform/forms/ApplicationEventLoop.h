// TApplicationEventLoop: the event loop that the layers below the widgetset use, served by
// the installed widgetset's message loop; callbacks and error reports go through the
// application's exception boundary (a message box by default). It is available only while
// a widgetset is installed. The application installs one for its lifetime.
#pragma once

#include "platform/core/EventLoop.h"

namespace halvix {

class TApplication;

class TApplicationEventLoop : public TEventLoop {
public:
    explicit TApplicationEventLoop(TApplication& application) : FApp(application) {}

    bool Available() const override;
    std::unique_ptr<TLoopWatch> WatchReadable(int fd, std::function<void()> ready) override;
    std::unique_ptr<TLoopWatch> StartTimer(int milliseconds, std::function<void()> task) override;
    void Post(std::function<void()> task) override;
    void ReportError(std::exception_ptr error) override;

private:
    TApplication& FApp;
};

} // namespace halvix
