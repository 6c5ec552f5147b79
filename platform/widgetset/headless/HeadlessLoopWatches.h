// The descriptor watches and timers of the headless widgetset. Descriptors are real: the
// loop polls them without waiting each time it processes messages. Time is not: timers
// fall due only when the test moves the clock on, so a deadline is tested without
// waiting for it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/forms/WidgetSet.h"

namespace halvix {

class THeadlessLoopWatches {
public:
    THeadlessLoopWatches();
    ~THeadlessLoopWatches();
    THeadlessLoopWatches(const THeadlessLoopWatches&) = delete;
    THeadlessLoopWatches& operator=(const THeadlessLoopWatches&) = delete;

    std::unique_ptr<TLoopWatch> WatchReadable(int fd, std::function<void()> ready);
    std::unique_ptr<TLoopWatch> StartTimer(int milliseconds, std::function<void()> task);
    // Calls the callback of each watched descriptor that is readable now; true when any ran.
    bool PollOnce();
    // Moves the clock on and runs the timers that fall due, earliest first.
    void AdvanceClock(int milliseconds);
    // Milliseconds since the widgetset was made, on the test's clock.
    std::int64_t Now() const { return FClock; }
    // Watches and timers not yet ended.
    std::size_t WatchCount() const { return FReadable.size(); }
    std::size_t TimerCount() const { return FTimers.size(); }

private:
    class TEntry;
    struct TReadable {
        int Fd;
        std::shared_ptr<std::function<void()>> Ready;
    };
    struct TTimer {
        std::int64_t Due;
        std::shared_ptr<std::function<void()>> Task;
    };
    void End(int id);

    std::int64_t FClock = 0;
    int FNextId = 0;
    std::map<int, TReadable> FReadable;
    std::map<int, TTimer> FTimers;
    std::shared_ptr<THeadlessLoopWatches*> FSelf; // lets a watch that outlives the set do nothing
};

} // namespace halvix
