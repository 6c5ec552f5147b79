// The layout routine of TWinControl: the children aligned to the top, bottom, left and
// right edges take their strips of the client area in that order of sides, and the
// children aligned to the client share what remains. Within one side the children go in
// the order of their current position, so a layout is stable when repeated.
#include <algorithm>
#include <vector>

#include "platform/forms/WinControl.h"

namespace halvix {

namespace {

// Whether A belongs before B among the children aligned to the same side.
bool InsertBefore(const TControl* a, const TControl* b, TAlign align) {
    switch (align) {
    case alTop:
        return a->Top() < b->Top();
    case alBottom:
        return a->Top() + a->Height() >= b->Top() + b->Height();
    case alLeft:
        return a->Left() < b->Left();
    case alRight:
        return a->Left() + a->Width() >= b->Left() + b->Width();
    default:
        return false;
    }
}

// The children of one alignment in layout order: the changed child first, each other
// one placed before the first that it belongs before.
std::vector<TControl*> AlignList(const TWinControl& parent, TAlign align, TControl* changed) {
    std::vector<TControl*> list;
    auto takes = [align](const TControl* c) { return c->Align() == align && c->Visible(); };
    if (changed && changed->Parent() == &parent && takes(changed)) list.push_back(changed);
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* c = parent.Controls(i);
        if (c == changed || !takes(c)) continue;
        auto at = std::find_if(list.begin(), list.end(),
                               [&](TControl* other) { return InsertBefore(c, other, align); });
        list.insert(at, c);
    }
    return list;
}

// Gives one child its strip of the remaining area and takes the strip off.
TBounds Place(const TControl& c, TAlign align, TBounds& area) {
    TBounds b;
    switch (align) {
    case alTop:
        b = {area.Left, area.Top, area.Width, c.Height()};
        area.Top += c.Height();
        area.Height = std::max(0, area.Height - c.Height());
        break;
    case alBottom:
        b = {area.Left, area.Bottom() - c.Height(), area.Width, c.Height()};
        area.Height = std::max(0, area.Height - c.Height());
        break;
    case alLeft:
        b = {area.Left, area.Top, c.Width(), area.Height};
        area.Left += c.Width();
        area.Width = std::max(0, area.Width - c.Width());
        break;
    case alRight:
        b = {area.Right() - c.Width(), area.Top, c.Width(), area.Height};
        area.Width = std::max(0, area.Width - c.Width());
        break;
    default:
        b = area;
        break;
    }
    return b;
}

} // namespace

void TWinControl::AlignControls(TControl* changed) {
    if (FAlignLevel > 0 || FAligning || Loading()) return;
    FAligning = true;
    try {
        TBounds area = ClientRect();
        for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient})
            for (TControl* c : AlignList(*this, align, changed)) {
                TBounds b = Place(*c, align, area);
                c->SetBounds(b.Left, b.Top, b.Width, b.Height);
            }
    } catch (...) { // a child's OnResize failed: the layout is left as far as it got
        FAligning = false;
        throw;
    }
    FAligning = false;
}

void TWinControl::Loaded() {
    TControl::Loaded();
    AlignControls();
}

} // namespace halvix
