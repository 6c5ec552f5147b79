#include "platform/forms/ScreenBounds.h"

#include <algorithm>

namespace halvix {

namespace {

// A side of zero or less keeps the current one; none is longer than the area's.
int BoundSide(int Wanted, int Current, int Area) {
    int side = Wanted > 0 ? Wanted : Current;
    return std::clamp(side, 0, std::max(Area, 0));
}

// The window's start on one axis, so that at least the strip lies inside the area.
int BoundStart(int Wanted, int Side, int AreaStart, int AreaSide) {
    int strip = std::min(Side, OnScreenStrip);
    int lowest = AreaStart - Side + strip;
    int highest = AreaStart + AreaSide - strip;
    return std::clamp(Wanted, lowest, std::max(lowest, highest));
}

} // namespace

TBounds KeepOnScreen(TBounds Wanted, const TBounds& Current, const TBounds& Area) {
    Wanted.Width = BoundSide(Wanted.Width, Current.Width, Area.Width);
    Wanted.Height = BoundSide(Wanted.Height, Current.Height, Area.Height);
    Wanted.Left = BoundStart(Wanted.Left, Wanted.Width, Area.Left, Area.Width);
    // The title bar stays below the area's top edge, where the user can take hold of it.
    Wanted.Top =
        std::clamp(Wanted.Top, Area.Top,
                   std::max(Area.Top, Area.Top + Area.Height - std::min(Wanted.Height, OnScreenStrip)));
    return Wanted;
}

} // namespace halvix
