/*
 * Turns a steady-clock deadline into a wait time in whole milliseconds.
 */
#include "platform/core/Deadline.h"

#include <algorithm>
#include <climits>

namespace halvix {

int MillisecondsLeft(TDeadline deadline) {
    // With 0.2 ms left this gives 1; a 0 would make a polling caller spin until the deadline.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Clamping precedes the cast because a distant deadline may not fit an int.
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, INT_MAX));
}

} // namespace halvix
