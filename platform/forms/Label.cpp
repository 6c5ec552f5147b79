/*
 * Shows a caption through a peer and, with AutoSize on, keeps the bounds fitted to it. A change of
 * text, font, wrapping or AutoSize, the end of loading and the making of a peer all lead to
 * AdjustBounds, which measures the text and passes the size on to FitBoundsTo.
 */
#include "platform/forms/Label.h"

#include "platform/forms/CaptionExtent.h"
#include "platform/forms/ControlProperties.h"
#include "platform/forms/Font.h"
#include "platform/forms/Peers.h"

namespace halvix {

// clang-format off
HALVIX_PUBLISHED(TLabel, TControl,
    published::Align(),
    Property("Alignment", &TLabel::Alignment, &TLabel::SetAlignment, AlignmentNames),
    Property("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize),
    published::Caption(),
    published::Color(),
    published::Enabled(),
    published::Font(),
    published::ParentFont(),
    published::PopupMenu(),
    published::ShowHint(),
    Property("Transparent", &TLabel::Transparent, &TLabel::SetTransparent),
    published::Visible(),
    Property("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap),
    published::OnClick());
// clang-format on

TLabel::TLabel(TComponent* aOwner) : TControl(aOwner) { StoreBounds({0, 0, 65, 13}); }

void TLabel::SetAlignment(TAlignment value) {
    FAlignment = value;
    if (auto* peer = PeerAs<TLabelPeer>()) peer->SetAlignment(value);
}

void TLabel::SetAutoSize(bool value) {
    FAutoSize = value;
    // Switching AutoSize off leaves the bounds as they are, since AdjustBounds then returns at
    // once.
    AdjustBounds();
}

void TLabel::SetWordWrap(bool value) {
    FWordWrap = value;
    if (auto* peer = PeerAs<TLabelPeer>()) peer->SetWordWrap(value);
    AdjustBounds();
}

void TLabel::SetTransparent(bool value) {
    FTransparent = value;
    if (auto* peer = PeerAs<TLabelPeer>()) peer->SetTransparent(value);
}

void TLabel::FontChanged() {
    TControl::FontChanged();
    AdjustBounds();
}

void TLabel::Loaded() {
    TControl::Loaded();
    AdjustBounds();
}

// The size follows the caption once loaded and on screen (MayMeasureCaption).
void TLabel::AdjustBounds() {
    if (!FAutoSize || !MayMeasureCaption()) return;
    // An unwrapped label passes 0 in place of a width to wrap at.
    auto extent = CaptionExtent(*Font(), ShownText(), FWordWrap ? Width() : 0);
    if (!extent) return;
    // Wrapped lines can measure narrower than the label: one 200 wide whose longest line takes 160
    // stays 200. Without this the label would shrink, and the next measurement would wrap at the
    // smaller width.
    if (FWordWrap) extent->cx = Width();
    FitBoundsTo(*extent, FAlignment);
}

// The size deferred while there was no peer is taken now; the layout and the peer follow.
void TLabel::CreatePeer() {
    // Noted before the base call, because afterwards a new peer looks the same as an old one. Only
    // a new one calls for measuring.
    bool made = !HasPeer();
    TControl::CreatePeer();
    if (made && HasPeer()) AdjustBounds();
}

void TLabel::PushState() {
    TControl::PushState();
    if (auto* peer = PeerAs<TLabelPeer>()) {
        peer->SetAlignment(FAlignment);
        peer->SetWordWrap(FWordWrap);
        peer->SetTransparent(FTransparent);
    }
}

} // namespace halvix
