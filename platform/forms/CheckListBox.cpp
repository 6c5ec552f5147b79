/*
 * Keeps one state in FStates for each line of FItems and mirrors both to the peer. A change to the
 * lines comes back through the list's OnChange to ItemsChanged, which evens out the two lengths
 * before the peer sees them. Setters called by code store and then tell the peer; a tick by the
 * user arrives at PeerCheckChanged, which stores it and raises the event.
 */
#include "platform/forms/CheckListBox.h"

#include "platform/core/Exception.h"
#include "platform/core/StringList.h"
#include "platform/forms/Application.h"
#include "platform/forms/ControlProperties.h"

namespace halvix {

// clang-format off
HALVIX_PUBLISHED(TCheckListBox, TWinControl,
    published::Align(),
    published::Color(),
    published::Enabled(),
    published::Font(),
    Property("Items", &TCheckListBox::Items, &TCheckListBox::SetItems),
    published::ParentFont(),
    published::PopupMenu(),
    published::ShowHint(),
    published::TabOrder(),
    published::TabStop(),
    published::Visible(),
    Property("OnClickCheck", &TCheckListBox::OnClickCheck),
    published::OnClick());
// clang-format on

TCheckListBox::TCheckListBox(TComponent* aOwner)
    : TWinControl(aOwner), FItems(std::make_unique<TStringList>()) {
    StoreBounds({0, 0, 121, 97});
    SetTabStop(true);
    FItems->OnChange = [this](TObject*) { ItemsChanged(); };
}

// FStates is destroyed before FItems, so the list must not be able to call ItemsChanged from here
// on.
TCheckListBox::~TCheckListBox() { FItems->OnChange = nullptr; }

TStrings* TCheckListBox::Items() const { return FItems.get(); }

void TCheckListBox::SetItems(TStrings* value) { FItems->Assign(value); }

void TCheckListBox::ItemsChanged() {
    // Resizing keeps the states at the front and adds cleared ones at the end: going from three
    // items to five keeps three states and adds two.
    FStates.resize(std::size_t(FItems->Count()));
    if (auto* peer = PeerAs<TCheckListBoxPeer>()) peer->SetItems(*FItems, FStates);
}

TCheckListItemState& TCheckListBox::State(int index) {
    // The sign is tested before the cast, which would turn -1 into a huge position.
    if (index < 0 || index >= int(FStates.size())) throw EListError::IndexOutOfBounds(index);
    return FStates[std::size_t(index)];
}

const TCheckListItemState& TCheckListBox::State(int index) const {
    if (index < 0 || index >= int(FStates.size())) throw EListError::IndexOutOfBounds(index);
    return FStates[std::size_t(index)];
}

bool TCheckListBox::Checked(int index) const { return State(index).Checked; }

void TCheckListBox::SetChecked(int index, bool value) {
    // State throws on a bad index, so the peer is told only of items that exist.
    State(index).Checked = value;
    if (auto* peer = PeerAs<TCheckListBoxPeer>()) peer->SetChecked(index, value);
}

bool TCheckListBox::Header(int index) const { return State(index).Header; }

// A header has no check box: the peer shows the item anew.
void TCheckListBox::SetHeader(int index, bool value) {
    State(index).Header = value;
    if (auto* peer = PeerAs<TCheckListBoxPeer>()) peer->SetItems(*FItems, FStates);
}

void TCheckListBox::PeerCheckChanged(int index, bool checked) noexcept {
    Application->Dispatch(this, [&] {
        // A report for a header or for an index out of range is ignored; going through State would
        // throw and show the user an error.
        if (index < 0 || index >= int(FStates.size()) || FStates[std::size_t(index)].Header) return;
        FStates[std::size_t(index)].Checked = checked; // the peer shows it already
        if (OnClickCheck) OnClickCheck(this);
    });
}

void TCheckListBox::PushState() {
    TWinControl::PushState();
    if (auto* peer = PeerAs<TCheckListBoxPeer>()) peer->SetItems(*FItems, FStates);
}

} // namespace halvix
