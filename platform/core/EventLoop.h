// TEventLoop: the program's event loop as the layers below the widgetset see it. A server
// that talks to another process (the browser) watches its descriptors and sets its
// deadlines through it instead of waiting, and reports its errors through it once they
// are known. The forms layer installs the loop of the running widgetset; where none is
// installed (command-line tools, tests without a widgetset) EventLoop() is nullptr and
// such servers wait synchronously as before.
#pragma once

#include <exception>
#include <functional>
#include <memory>

namespace halvix {

// A descriptor watch or a timer of the event loop; destroying it ends it, also from
// inside its own callback.
class TLoopWatch {
public:
    virtual ~TLoopWatch() = default;
};

class TEventLoop {
public:
    virtual ~TEventLoop() = default;
    // Whether the loop can run callbacks now (an installed loop may have no widgetset yet).
    virtual bool Available() const = 0;
    // Calls ready() from the loop each time the descriptor has something to read (or has
    // hung up), until the watch is destroyed. Only the loop's thread may call these.
    virtual std::unique_ptr<TLoopWatch> WatchReadable(int fd, std::function<void()> ready) = 0;
    // Calls task() once from the loop after the delay, unless the timer is destroyed first.
    virtual std::unique_ptr<TLoopWatch> StartTimer(int milliseconds, std::function<void()> task) = 0;
    // Runs a task later from the loop.
    virtual void Post(std::function<void()> task) = 0;
    // Reports an error to the user later, from the loop, as an error raised by an event
    // handler is reported.
    virtual void ReportError(std::exception_ptr error) = 0;
    // Every callback above runs inside the program's exception boundary: an error it
    // raises is reported that way too.
};

// The installed loop when it is available, or nullptr.
TEventLoop* EventLoop();
// Installs a loop (nullptr: none) and returns the one installed before.
TEventLoop* InstallEventLoop(TEventLoop* loop);

} // namespace halvix
