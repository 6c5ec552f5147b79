/*
 * Stores the panel's bevels, border and caption alignment and forwards them to the peer when there
 * is one. The bevel and border setters meet in BevelsChanged, because these values also decide how
 * far ClientRect is inset and so where the children go. PushState sends the same values to a new
 * peer.
 */
#include "platform/forms/Panel.h"

#include <algorithm>

#include "platform/forms/ControlProperties.h"
#include "platform/forms/Peers.h"

namespace halvix {

// clang-format off
HALVIX_PUBLISHED(TPanel, TWinControl,
    published::Align(),
    Property("Alignment", &TPanel::Alignment, &TPanel::SetAlignment, AlignmentNames),
    Property("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, BevelCutNames),
    Property("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, BevelCutNames),
    Property("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth),
    Property("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth),
    published::Caption(),
    published::Color(),
    published::Enabled(),
    published::Font(),
    published::ParentFont(),
    published::PopupMenu(),
    published::ShowHint(),
    published::TabOrder(),
    published::TabStop(),
    published::Visible(),
    published::OnClick(),
    published::OnResize());
// clang-format on

TPanel::TPanel(TComponent* aOwner) : TWinControl(aOwner) { StoreBounds({0, 0, 185, 41}); }

void TPanel::SetBevelOuter(TBevelCut value) {
    FBevelOuter = value;
    BevelsChanged();
}

void TPanel::SetBevelInner(TBevelCut value) {
    FBevelInner = value;
    BevelsChanged();
}

void TPanel::SetBevelWidth(int value) {
    // At least 1; a bevel is removed through its cut, bvNone, not through its width.
    FBevelWidth = value < 1 ? 1 : value;
    BevelsChanged();
}

void TPanel::SetBorderWidth(int value) {
    FBorderWidth = value < 0 ? 0 : value;
    BevelsChanged();
}

void TPanel::SetAlignment(TAlignment value) {
    FAlignment = value;
    if (auto* peer = PeerAs<TPanelPeer>()) peer->SetAlignment(value);
}

// The peer takes all four values in one call. The children are aligned again even without a peer,
// since the display area may have changed in the model.
void TPanel::BevelsChanged() {
    if (auto* peer = PeerAs<TPanelPeer>())
        peer->SetBevels(FBevelOuter, FBevelInner, FBevelWidth, FBorderWidth);
    AlignControls();
}

// Children go inside the border and each bevel.
TBounds TPanel::ClientRect() const {
    // BevelWidth counts once for each bevel present. With BorderWidth 2, BevelWidth 3 and both
    // bevels, the inset is 8, and a 185 x 41 panel leaves 169 x 25 at (8, 8).
    int inset =
        FBorderWidth + (FBevelOuter != bvNone ? FBevelWidth : 0) + (FBevelInner != bvNone ? FBevelWidth : 0);
    return {inset, inset, std::max(0, Width() - 2 * inset), std::max(0, Height() - 2 * inset)};
}

void TPanel::PushState() {
    TWinControl::PushState();
    if (auto* peer = PeerAs<TPanelPeer>()) {
        peer->SetBevels(FBevelOuter, FBevelInner, FBevelWidth, FBorderWidth);
        peer->SetAlignment(FAlignment);
    }
}

} // namespace halvix
