#include "platform/forms/Button.h"

#include "platform/forms/ControlProperties.h"
#include "platform/forms/Form.h"
#include "platform/forms/Peers.h"

namespace halvix {

// clang-format off
HALVIX_PUBLISHED(TButton, TWinControl,
    Property("Cancel", &TButton::Cancel, &TButton::SetCancel),
    published::Caption(),
    Property("Default", &TButton::Default, &TButton::SetDefault),
    published::Enabled(),
    published::Font(),
    Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult),
    published::ParentFont(),
    published::PopupMenu(),
    published::ShowHint(),
    published::TabOrder(),
    published::TabStop(),
    published::Visible(),
    published::OnClick(),
    published::OnKeyPress());
// clang-format on

TButton::TButton(TComponent* aOwner) : TWinControl(aOwner) {
    StoreBounds({0, 0, 75, 25});
    SetTabStop(true);
}

void TButton::SetDefault(bool value) {
    FDefault = value;
    if (auto* peer = PeerAs<TButtonPeer>()) peer->SetDefault(value);
}

// The result goes to the form at the top of the parent chain, so that a button of a
// docked form ends the modal showing of the window that holds it.
void TButton::Click() {
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
    TWinControl::Click();
}

void TButton::PushState() {
    TWinControl::PushState();
    if (auto* peer = PeerAs<TButtonPeer>()) peer->SetDefault(FDefault);
}

} // namespace halvix
