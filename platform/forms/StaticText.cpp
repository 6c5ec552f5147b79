#include "platform/forms/StaticText.h"

#include "platform/forms/ControlProperties.h"
#include "platform/widgetset/Peers.h"

namespace halvix {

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

TStaticText::TStaticText(TComponent* AOwner) : TWinControl(AOwner) { StoreBounds({0, 0, 65, 17}); }

void TStaticText::SetAlignment(TAlignment Value) {
    FAlignment = Value;
    if (auto* peer = PeerAs<TStaticTextPeer>()) peer->SetAlignment(Value);
}

void TStaticText::SetBorderStyle(TStaticBorderStyle Value) {
    FBorderStyle = Value;
    if (auto* peer = PeerAs<TStaticTextPeer>()) peer->SetBorderStyle(Value);
}

void TStaticText::PushState() {
    TWinControl::PushState();
    if (auto* peer = PeerAs<TStaticTextPeer>()) {
        peer->SetAlignment(FAlignment);
        peer->SetBorderStyle(FBorderStyle);
    }
}

} // namespace halvix
