// A deadline for waits that poll: a point on the steady clock, and the time left until it
// in the milliseconds that poll(2) takes.
#pragma once

#include <chrono>

namespace halvix {

using TDeadline = std::chrono::steady_clock::time_point;

// The milliseconds left, rounded up so that a wait never ends before the deadline, 0 once it
// has passed, and at most what an int holds.
int MillisecondsLeft(TDeadline deadline);

} // namespace halvix
