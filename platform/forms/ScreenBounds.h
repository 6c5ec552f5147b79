// The bounds that a top-level window may take on the desktop, whatever a stored value or a
// caller asks for: a size of zero or less keeps the current size, no side is longer than
// the desktop's usable area, and a strip of the window stays inside that area, so that the
// user can always reach it, even after the monitors changed.
#pragma once

#include "platform/forms/FormTypes.h"

namespace halvix {

// How much of a window, at least, stays inside the area on each axis.
constexpr int OnScreenStrip = 48;

TBounds KeepOnScreen(TBounds wanted, const TBounds& current, const TBounds& area);

} // namespace halvix
