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

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner), FItems(std::make_unique<TStringList>()) {
    StoreBounds({0, 0, 145, 21});
    SetTabStop(true);
    FItems->OnChange = [this](TObject*) { ItemsChanged(); };
}

TComboBox::~TComboBox() { FItems->OnChange = nullptr; }

TStrings* TComboBox::Items() const { return FItems.get(); }

void TComboBox::SetItems(TStrings* Value) { FItems->Assign(Value); }

void TComboBox::ItemsChanged() {
    if (FItemIndex >= FItems->Count()) FItemIndex = -1;
    if (auto* peer = PeerAs<TComboBoxPeer>()) {
        peer->SetItems(*FItems);
        peer->SetItemIndex(FItemIndex);
    }
}

// Selecting an item shows it as the text; selecting none empties the text.
void TComboBox::SetItemIndex(int Value) {
    if (Value < -1 || Value >= FItems->Count()) Value = -1;
    FItemIndex = Value;
    if (auto* peer = PeerAs<TComboBoxPeer>()) peer->SetItemIndex(Value);
    TWinControl::SetText(Value >= 0 ? FItems->Get(Value) : std::string());
}

void TComboBox::SetText(const std::string& Value) {
    if (FItemIndex >= 0 && FItems->Get(FItemIndex) != Value) {
        FItemIndex = -1;
        if (auto* peer = PeerAs<TComboBoxPeer>()) peer->SetItemIndex(-1);
    }
    TWinControl::SetText(Value);
}

void TComboBox::SetStyle(TComboBoxStyle Value) {
    FStyle = Value;
    if (auto* peer = PeerAs<TComboBoxPeer>()) peer->SetStyle(Value);
}

void TComboBox::Change() {
    if (OnChange) OnChange(this);
}

void TComboBox::PeerTextChanged(const std::string& NewText) noexcept {
    Application->Dispatch(this, [&] {
        StoreText(NewText); // the peer shows it already
        if (FItemIndex >= 0 && FItems->Get(FItemIndex) != NewText) FItemIndex = -1;
        Change();
    });
}

void TComboBox::PeerItemChosen(int Index) noexcept {
    Application->Dispatch(this, [&] {
        if (Index < 0 || Index >= FItems->Count()) return;
        FItemIndex = Index;
        StoreText(FItems->Get(Index));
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
        peer->SetText(Text());
    }
}

} // namespace halvix
