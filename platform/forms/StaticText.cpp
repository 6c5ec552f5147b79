/*
 * Sizes a static text to its caption and passes its alignment and border to the peer. Setters
 * store the value first and forward it only when a peer exists; PushState sends the stored values
 * to a new one. Changes of caption, font or AutoSize, the end of loading and the making of a peer
 * all lead to AdjustBounds, which decides whether to resize.
 */
#include "platform/forms/StaticText.h"

#include "platform/forms/CaptionExtent.h"
#include "platform/forms/ControlProperties.h"
#include "platform/forms/Font.h"
#include "platform/forms/Peers.h"

namespace halvix {

// clang-format off
HALVIX_PUBLISHED(TStaticText, TWinControl,
    published::Align(),
    Property("Alignment", &TStaticText::Alignment, &TStaticText::SetAlignment, AlignmentNames),
    Property("AutoSize", &TStaticText::AutoSize, &TStaticText::SetAutoSize),
    Property("BorderStyle", &TStaticText::BorderStyle, &TStaticText::SetBorderStyle, StaticBorderStyleNames),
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
    published::OnClick());
// clang-format on

TStaticText::TStaticText(TComponent* aOwner) : TWinControl(aOwner) { StoreBounds({0, 0, 65, 17}); }

void TStaticText::SetAlignment(TAlignment value) {
    FAlignment = value;
    if (auto* peer = PeerAs<TStaticTextPeer>()) peer->SetAlignment(value);
}

void TStaticText::SetAutoSize(bool value) {
    // Switching AutoSize off leaves the current size in place, since AdjustBounds then returns at
    // once.
    FAutoSize = value;
    AdjustBounds();
}

void TStaticText::FontChanged() {
    TWinControl::FontChanged();
    AdjustBounds();
}

void TStaticText::Loaded() {
    TWinControl::Loaded();
    AdjustBounds();
}

// The text keeps its place: a static text sizes itself from its left edge whatever its
// alignment.
void TStaticText::AdjustBounds() {
    if (!FAutoSize || !MayMeasureCaption()) return;
    auto extent = CaptionExtent(*Font(), ShownText());
    if (!extent) return;
    // An extent of 61 by 13 gives a control of 65 by 17. Without an extent the old bounds stay.
    FitBoundsTo({extent->cx + AutoSizeMargin, extent->cy + AutoSizeMargin}, taLeftJustify);
}

void TStaticText::SetBorderStyle(TStaticBorderStyle value) {
    FBorderStyle = value;
    if (auto* peer = PeerAs<TStaticTextPeer>()) peer->SetBorderStyle(value);
}

// The size deferred while there was no peer is taken now; the layout and the peer follow.
void TStaticText::CreatePeer() {
    // The base method returns early when a peer exists and may also fail to make one, so the state
    // before and after is compared to measure only after a real creation.
    bool made = !HasPeer();
    TWinControl::CreatePeer();
    if (made && HasPeer()) AdjustBounds();
}

void TStaticText::PushState() {
    TWinControl::PushState();
    if (auto* peer = PeerAs<TStaticTextPeer>()) {
        peer->SetAlignment(FAlignment);
        peer->SetBorderStyle(FBorderStyle);
    }
}

} // namespace halvix
