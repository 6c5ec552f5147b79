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

TBevel::TBevel(TComponent* AOwner) : TControl(AOwner) { StoreBounds({0, 0, 50, 50}); }

void TBevel::SetShape(TBevelShape Value) {
    FShape = Value;
    if (auto* peer = PeerAs<TBevelPeer>()) peer->SetShape(FShape, FStyle);
}

void TBevel::SetStyle(TBevelStyle Value) {
    FStyle = Value;
    if (auto* peer = PeerAs<TBevelPeer>()) peer->SetShape(FShape, FStyle);
}

void TBevel::PushState() {
    TControl::PushState();
    if (auto* peer = PeerAs<TBevelPeer>()) peer->SetShape(FShape, FStyle);
}

} // namespace halvix
