#include "platform/forms/ScreenBounds.h"

#include <algorithm>

namespace halvix {

namespace {

// A side of zero or less keeps the current one; none is longer than the area's.
int BoundSide(int wanted, int current, int area) {
    int side = wanted > 0 ? wanted : current;
    return std::clamp(side, 0, std::max(area, 0));
}

// The window's start on one axis, so that at least the strip lies inside the area.
int BoundStart(int wanted, int side, int areaStart, int areaSide) {
    int strip = std::min(side, OnScreenStrip);
    int lowest = areaStart - side + strip;
    int highest = areaStart + areaSide - strip;
    return std::clamp(wanted, lowest, std::max(lowest, highest));
}

} // namespace

TBounds KeepOnScreen(TBounds wanted, const TBounds& current, const TBounds& area) {
    wanted.Width = BoundSide(wanted.Width, current.Width, area.Width);
    wanted.Height = BoundSide(wanted.Height, current.Height, area.Height);
    wanted.Left = BoundStart(wanted.Left, wanted.Width, area.Left, area.Width);
    // The title bar stays below the area's top edge, where the user can take hold of it.
    wanted.Top =
        std::clamp(wanted.Top, area.Top,
                   std::max(area.Top, area.Top + area.Height - std::min(wanted.Height, OnScreenStrip)));
    return wanted;
}

} // namespace halvix
