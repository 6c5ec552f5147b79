/*
 * Stores the shape and the style and hands both to the peer when either is set, or when PushState
 * sends the whole state.
 */
#include "platform/forms/Bevel.h"

#include "platform/forms/ControlProperties.h"
#include "platform/forms/Peers.h"

namespace halvix {

// clang-format off
HALVIX_PUBLISHED(TBevel, TControl,
    published::Align(),
    Property("Shape", &TBevel::Shape, &TBevel::SetShape, BevelShapeNames),
    published::ShowHint(),
    Property("Style", &TBevel::Style, &TBevel::SetStyle, BevelStyleNames),
    published::Visible());
// clang-format on

TBevel::TBevel(TComponent* aOwner) : TControl(aOwner) { StoreBounds({0, 0, 50, 50}); }

void TBevel::SetShape(TBevelShape value) {
    FShape = value;
    // The peer takes the two values in one call; without a peer only the field changes, and
    // PushState delivers it later.
    if (auto* peer = PeerAs<TBevelPeer>()) peer->SetShape(FShape, FStyle);
}

void TBevel::SetStyle(TBevelStyle value) {
    FStyle = value;
    if (auto* peer = PeerAs<TBevelPeer>()) peer->SetShape(FShape, FStyle);
}

void TBevel::PushState() {
    TControl::PushState();
    if (auto* peer = PeerAs<TBevelPeer>()) peer->SetShape(FShape, FStyle);
}

} // namespace halvix
