/*
 * Keeps the items, the chosen index and the text in step with each other and with the peer. Code
 * goes through the setters, which store a value and pass it on. The user's actions arrive at
 * PeerTextChanged and PeerItemChosen, which store without sending the value back and then raise
 * the events inside Application's boundary. An index of -1 means that no item is chosen, as after
 * a text that differs from the chosen item.
 */
#include "platform/forms/ComboBox.h"

#include "platform/core/StringList.h"
#include "platform/forms/Application.h"
#include "platform/forms/ControlProperties.h"
#include "platform/forms/Peers.h"

namespace halvix {

// clang-format off
HALVIX_PUBLISHED(TComboBox, TWinControl,
    Property("Style", &TComboBox::Style, &TComboBox::SetStyle, ComboBoxStyleNames),
    published::Color(),
    Property("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount),
    published::Enabled(),
    published::Font(),
    Property("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight),
    Property("Items", &TComboBox::Items, &TComboBox::SetItems),
    published::ParentFont(),
    published::PopupMenu(),
    published::ShowHint(),
    published::TabOrder(),
    published::TabStop(),
    Property("Text", &TComboBox::Text, &TComboBox::SetText),
    published::Visible(),
    Property("OnChange", &TComboBox::OnChange),
    published::OnClick(),
    published::OnKeyPress());
// clang-format on

TComboBox::TComboBox(TComponent* aOwner) : TWinControl(aOwner), FItems(std::make_unique<TStringList>()) {
    StoreBounds({0, 0, 145, 21});
    SetTabStop(true);
    FItems->OnChange = [this](TObject*) { ItemsChanged(); };
}

// The handler captures this, so it is taken off before the members go.
TComboBox::~TComboBox() { FItems->OnChange = nullptr; }

TStrings* TComboBox::Items() const { return FItems.get(); }

void TComboBox::SetItems(TStrings* value) { FItems->Assign(value); }

void TComboBox::ItemsChanged() {
    // Index 2 survives while three items remain and becomes -1 when only two are left; the text is
    // not touched here.
    if (FItemIndex >= FItems->Count()) FItemIndex = -1;
    if (auto* peer = PeerAs<TComboBoxPeer>()) {
        peer->SetItems(*FItems);
        // Sent after the items, so that the peer applies the index to the new lines.
        peer->SetItemIndex(FItemIndex);
    }
}

// Selecting an item shows it as the text; selecting none empties the text.
void TComboBox::SetItemIndex(int value) {
    if (value < -1 || value >= FItems->Count()) value = -1;
    FItemIndex = value;
    if (auto* peer = PeerAs<TComboBoxPeer>()) peer->SetItemIndex(value);
    // The base setter is enough, because FItemIndex already agrees with this text.
    TWinControl::SetText(value >= 0 ? FItems->Get(value) : std::string());
}

void TComboBox::SetText(const std::string& value) {
    // With "a" chosen, setting "b" clears the choice, while setting "a" again keeps it. A text
    // that equals some other item does not choose that item.
    if (FItemIndex >= 0 && FItems->Get(FItemIndex) != value) {
        FItemIndex = -1;
        if (auto* peer = PeerAs<TComboBoxPeer>()) peer->SetItemIndex(-1);
    }
    TWinControl::SetText(value);
}

void TComboBox::SetStyle(TComboBoxStyle value) {
    FStyle = value;
    if (auto* peer = PeerAs<TComboBoxPeer>()) peer->SetStyle(value);
}

void TComboBox::Change() {
    if (OnChange) OnChange(this);
}

void TComboBox::PeerTextChanged(const std::string& newText) noexcept {
    Application->Dispatch(this, [&] {
        StoreText(newText); // the peer shows it already
        if (FItemIndex >= 0 && FItems->Get(FItemIndex) != newText) FItemIndex = -1;
        Change();
    });
}

void TComboBox::PeerItemChosen(int index) noexcept {
    Application->Dispatch(this, [&] {
        // Dropped before anything is stored, so that Get below has a valid index.
        if (index < 0 || index >= FItems->Count()) return;
        FItemIndex = index;
        StoreText(FItems->Get(index));
        // Index and text are both stored by now, so the handlers read the new choice. If Click
        // throws, Change does not run and Dispatch reports the error.
        Click();
        Change();
    });
}

void TComboBox::PushState() {
    TWinControl::PushState();
    if (auto* peer = PeerAs<TComboBoxPeer>()) {
        peer->SetStyle(FStyle);
        peer->SetItems(*FItems);
        peer->SetItemIndex(FItemIndex);
        // The text goes last, so that one belonging to no item is what the peer ends up with after
        // the index of -1.
        peer->SetText(Text());
    }
}

} // namespace halvix
