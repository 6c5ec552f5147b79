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

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(nullptr)) {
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

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

void TPopupMenu::SetPopupComponent(TComponent* Value) {
    if (FPopupComponent) FPopupComponent->RemoveFreeNotification(this);
    FPopupComponent = Value;
    if (Value) Value->FreeNotification(this);
}

void TPopupMenu::Popup(int X, int Y) {
    FPopupPoint = {X, Y};
    DoPopup();
    if (TWidgetSet* ws = WidgetSet()) ws->PopupMenu(*this, FPopupPoint);
}

void TPopupMenu::DoPopup() {
    if (OnPopup) OnPopup(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
    TMenu::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}

} // namespace halvix
