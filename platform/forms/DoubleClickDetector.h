// TDoubleClickDetector: tells a double click from two clicks where the desktop reports
// presses one by one (a StatusNotifier host's Activate calls). A press within the
// interval after an unpaired press completes a double click; the press after that starts
// anew, so three quick presses are a double click and a click. The clock is replaceable,
// so that the timing is testable without waiting.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace halvix {

class TDoubleClickDetector {
public:
    using TClock = std::function<std::chrono::steady_clock::time_point()>;

    explicit TDoubleClickDetector(TClock clock = [] { return std::chrono::steady_clock::now(); });

    // A press now: true when it completes a double click, given the desktop's interval.
    bool Press(std::chrono::milliseconds interval);
    // Something else happened in between (another button, a menu): the next press is a
    // first one.
    void Reset() { FPending.reset(); }
    void SetClock(TClock clock) { FClock = std::move(clock); }

private:
    TClock FClock;
    std::optional<std::chrono::steady_clock::time_point> FPending; // the unpaired press
};

} // namespace halvix
