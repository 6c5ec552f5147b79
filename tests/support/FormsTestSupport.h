// Helpers for tests that drive forms through the headless widgetset: readable printing of
// geometry values in assertion messages, and the headless peer of a form. Unlike the rest
// of the test support they sit in namespace halvix: GoogleTest finds PrintTo by
// argument-dependent lookup, in the namespace of the type it prints.
#pragma once

#include <ostream>

#include "platform/forms/Form.h"
#include "platform/forms/FormTypes.h"
#include "platform/widgetset/headless/HeadlessPeers.h"
#include "platform/widgetset/headless/HeadlessWidgetSet.h"

namespace halvix {

inline void PrintTo(const TBounds& b, std::ostream* os) {
    *os << "{" << b.Left << ", " << b.Top << ", " << b.Width << " x " << b.Height << "}";
}

inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }

inline THeadlessFormPeer& FormPeer(TCustomForm& form) {
    auto* peer = form.PeerAs<THeadlessFormPeer>();
    if (!peer) throw EHeadlessError("The form " + form.Name() + " has no headless peer");
    return *peer;
}

} // namespace halvix
