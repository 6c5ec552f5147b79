/*
 * Holds the tree of a menu's entries. Items point to their sub-items and back to their parent with
 * plain pointers; Insert and Remove keep the two directions in step, and the destructor relies on
 * them. A click from the widgetset passes through Dispatch to Click, which updates the check mark
 * and then calls OnClick. Default and radio marks are settled among the items under one parent.
 */
#include "platform/forms/MenuItem.h"

#include <algorithm>

#include "platform/core/TextCompare.h"
#include "platform/forms/Application.h"
#include "platform/forms/Control.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/Translator.h"

namespace halvix {

// clang-format off
HALVIX_PUBLISHED(TMenuItem, TComponent,
    Property("AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck),
    Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption),
    Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked),
    Property("Default", &TMenuItem::Default, &TMenuItem::SetDefault),
    Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled),
    Property("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex),
    Property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint),
    Property("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem),
    Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible),
    Property("OnClick", &TMenuItem::OnClick));
// clang-format on

TMenuItem::TMenuItem(TComponent* aOwner) : TComponent(aOwner) {}

void TMenuItem::SetCaption(const std::string& value) {
    FCaption = value;
    // Decided anew at each call, so code that replaces a loaded caption also ends its translation.
    FCaptionDesigned = ComponentState().Contains(csLoading);
}

std::string TMenuItem::ShownCaption() const {
    // FCaption itself stays untranslated, so Caption() and Find work on the text as it was set.
    // The "-" of a separator is a mark, not a word, and is not translated.
    return FCaptionDesigned && !IsLine() ? Translate(TextContext(*this), FCaption) : FCaption;
}

TMenuItem::~TMenuItem() {
    Destroying();
    // Leaving the parent here is also what ends the loops that delete FItems.back(), below and in
    // Clear: each deleted child takes itself out of the list, which shrinks by one.
    if (FParent) FParent->Remove(this);
    // Sub-items go with their item, whoever owns them.
    while (!FItems.empty()) delete FItems.back();
}

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError::IndexOutOfBounds(index);
    return FItems[size_t(index)];
}

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item) return;
    if (index < 0 || index > Count()) throw EListError::IndexOutOfBounds(index);
    // Walks from this item up to the root. A match means the item is this one or an ancestor of
    // it, and inserting it would close a ring that GetParentMenu could not climb out of.
    for (TMenuItem* p = this; p; p = p->FParent)
        if (p == item) throw EInvalidOperation("A menu item cannot hold itself");
    if (item->FParent) {
        // The index counts places as they were before the move. With A, B, C under this item,
        // Insert(3, A) lowers the index to 2, Remove leaves B, C, and A goes in at the end.
        if (item->FParent == this && IndexOf(item) < index) --index;
        item->FParent->Remove(item);
    }
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    // An item that is not in this list is left alone and keeps its own parent.
    if (it == FItems.end()) return;
    FItems.erase(it);
    item->FParent = nullptr;
}

// Items raises on a bad index before anything is deleted; the item's destructor then takes it out
// of the list.
void TMenuItem::Delete(int index) { delete Items(index); }

void TMenuItem::Clear() {
    while (!FItems.empty()) delete FItems.back();
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

namespace {
std::string WithoutAccelerators(const std::string& caption) {
    std::string result;
    for (size_t i = 0; i < caption.size(); ++i) {
        // Skips the '&' and copies the character after it: "&Save && Exit" becomes "Save & Exit".
        // A single '&' at the very end is kept.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i; // "&&" stands for one "&"
        result += caption[i];
    }
    return result;
}
} // namespace

// Searches the direct sub-items only, not their own; the first match in order wins.
TMenuItem* TMenuItem::Find(const std::string& aCaption) const {
    std::string wanted = WithoutAccelerators(aCaption);
    for (TMenuItem* item : FItems)
        if (SameText(WithoutAccelerators(item->FCaption), wanted)) return item;
    return nullptr;
}

TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* item = this;
    while (item->FParent) item = item->FParent;
    return item->FMenu;
}

// One default item per menu level.
void TMenuItem::SetDefault(bool value) {
    // Setting false touches no sibling, so a level can end up with no default item.
    if (value && FParent)
        for (TMenuItem* sibling : FParent->FItems)
            if (sibling != this) sibling->FDefault = false;
    FDefault = value;
}

// A checked radio item unchecks the other radio items of its group on its level.
void TMenuItem::SetChecked(bool value) {
    FChecked = value;
    if (!value || !FRadioItem || !FParent) return;
    for (TMenuItem* sibling : FParent->FItems)
        if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex)
            sibling->FChecked = false;
}

void TMenuItem::Click() {
    if (!FEnabled) return;
    // A radio item is set to checked whatever it was, so a second click cannot clear it, while a
    // plain item toggles. This comes before OnClick, so the handler reads the new state.
    if (FAutoCheck) SetChecked(FRadioItem ? true : !FChecked);
    if (OnClick) OnClick(this);
}

void TMenuItem::PeerClicked() noexcept {
    Application->Dispatch(this, [this] { Click(); });
}

// An item given to a menu lands under the menu's root item; a parent of any other type is ignored.
void TMenuItem::SetParentComponent(TComponent* value) {
    if (auto* menu = dynamic_cast<TMenu*>(value))
        menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(value))
        item->Add(this);
}

TComponent* TMenuItem::GetParentComponent() const {
    // A top-level item names the menu, not the root item between them, which mirrors what
    // SetParentComponent accepts.
    if (FParent && FParent->FMenu) return FParent->FMenu;
    return FParent;
}

} // namespace halvix
