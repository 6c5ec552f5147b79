#include "platform/forms/DoubleClickDetector.h"

namespace halvix {

TDoubleClickDetector::TDoubleClickDetector(TClock clock) : FClock(std::move(clock)) {}

bool TDoubleClickDetector::Press(std::chrono::milliseconds interval) {
    auto now = FClock();
    // A clock that went back (or an interval of zero) never pairs the presses.
    if (FPending && now >= *FPending && now - *FPending <= interval && interval.count() > 0) {
        FPending.reset();
        return true;
    }
    FPending = now;
    return false;
}

} // namespace halvix
