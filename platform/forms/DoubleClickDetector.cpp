#include "platform/forms/DoubleClickDetector.h"

namespace halvix {

TDoubleClickDetector::TDoubleClickDetector(TClock clock) : Clock(std::move(clock)) {}

bool TDoubleClickDetector::Press(std::chrono::milliseconds interval) {
    auto now = Clock();
    // A clock that went back (or an interval of zero) never pairs the presses.
    if (Pending && now >= *Pending && now - *Pending <= interval && interval.count() > 0) {
        Pending.reset();
        return true;
    }
    Pending = now;
    return false;
}

} // namespace halvix
