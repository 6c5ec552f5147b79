/*
 * Ties a sheet to its page control and reports caption, position and tab visibility changes to it.
 * Joining and leaving go through the page control's InsertPage and RemovePage; nothing here
 * assigns FPageControl itself. Outside a page control the settings that concern tabs have no one
 * to notify.
 */
#include "platform/forms/TabSheet.h"

#include "platform/forms/ControlProperties.h"
#include "platform/forms/PageControl.h"

namespace halvix {

// clang-format off
HALVIX_PUBLISHED(TTabSheet, TWinControl,
    published::Caption(),
    published::Enabled(),
    published::Font(),
    Property("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex),
    published::ParentFont(),
    published::PopupMenu(),
    published::ShowHint(),
    Property("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible),
    published::Visible(),
    published::OnResize());
// clang-format on

// A sheet fills its page control's display area; it is shown while it is the active page.
TTabSheet::TTabSheet(TComponent* aOwner) : TWinControl(aOwner) {
    StoreVisible(false);
    SetAlign(alClient);
}

TTabSheet::~TTabSheet() {
    if (FPageControl) FPageControl->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* value) {
    // Setting the same page control again must not remove and reinsert the sheet. Otherwise the
    // old one is left before the new one is joined, and null only leaves.
    if (value == FPageControl) return;
    if (FPageControl) FPageControl->RemovePage(this);
    if (value) value->InsertPage(this);
}

int TTabSheet::PageIndex() const {
    if (!FPageControl) return -1;
    // The index is searched for on each call, so no stored number can go stale when pages move.
    for (int i = 0; i < FPageControl->PageCount(); ++i)
        if (FPageControl->Pages(i) == this) return i;
    return -1;
}

void TTabSheet::SetPageIndex(int value) {
    if (FPageControl) FPageControl->MovePage(this, value);
}

void TTabSheet::SetTabVisible(bool value) {
    FTabVisible = value;
    if (FPageControl) FPageControl->TabsChanged();
}

void TTabSheet::TextChanged() {
    if (FPageControl) FPageControl->TabsChanged();
}

void TTabSheet::SetParentComponent(TComponent* value) {
    if (auto* pageControl = dynamic_cast<TPageControl*>(value))
        SetPageControl(pageControl);
    else
        TWinControl::SetParentComponent(value);
}

} // namespace halvix
