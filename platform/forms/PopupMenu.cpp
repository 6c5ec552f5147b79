#include "platform/forms/PopupMenu.h"

#include "platform/forms/MenuItem.h"
#include "platform/forms/WidgetSet.h"

namespace halvix {

HALVIX_PUBLISHED(TMenu, TComponent);

// clang-format off
HALVIX_PUBLISHED(TPopupMenu, TMenu,
    Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup),
    Property("OnPopup", &TPopupMenu::OnPopup));
// clang-format on

TMenu::TMenu(TComponent* aOwner) : TComponent(aOwner), FItems(new TMenuItem(nullptr)) {
    FItems->FMenu = this;
}

// The root item goes first, and with it every entry still in the menu (the form has
// already destroyed the ones it owns when it goes first).
TMenu::~TMenu() { delete FItems; }

TMenuItem* TMenu::DefaultItem() const {
    for (int i = 0; i < FItems->Count(); ++i)
        if (FItems->Items(i)->Default()) return FItems->Items(i);
    return nullptr;
}

TPopupMenu::TPopupMenu(TComponent* aOwner) : TMenu(aOwner) {}

void TPopupMenu::SetPopupComponent(TComponent* value) {
    if (FPopupComponent) FPopupComponent->RemoveFreeNotification(this);
    FPopupComponent = value;
    if (value) value->FreeNotification(this);
}

void TPopupMenu::Popup(int x, int y) {
    FPopupPoint = {x, y};
    DoPopup();
    if (TWidgetSet* ws = WidgetSet()) ws->PopupMenu(*this, FPopupPoint);
}

void TPopupMenu::DoPopup() {
    if (OnPopup) OnPopup(this);
}

void TPopupMenu::Notification(TComponent* aComponent, TOperation operation) {
    TMenu::Notification(aComponent, operation);
    if (operation == opRemove && aComponent == FPopupComponent) FPopupComponent = nullptr;
}

} // namespace halvix
