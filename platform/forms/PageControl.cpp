/*
 * Keeps an ordered list of sheets and one active page, and sends the resulting tab row to the
 * peer. Sheets enter, leave and move through private operations, which end by refreshing the tabs.
 * A user's choice arrives in PeerTabChosen, passes OnChanging, goes through SetActivePage and ends
 * in OnChange; a change made by code goes straight to SetActivePage and fires neither event. Tab
 * indexes count visible tabs, while page indexes count all of FPages, so the two must not be
 * mixed.
 */
#include "platform/forms/PageControl.h"

#include <algorithm>

#include "platform/forms/Application.h"
#include "platform/forms/ControlProperties.h"
#include "platform/forms/Peers.h"
#include "platform/forms/TabSheet.h"

namespace halvix {

// clang-format off
HALVIX_PUBLISHED(TPageControl, TWinControl,
    Property("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage),
    published::Align(),
    published::Enabled(),
    published::Font(),
    published::ParentFont(),
    published::PopupMenu(),
    published::ShowHint(),
    published::TabOrder(),
    published::TabStop(),
    published::Visible(),
    Property("OnChange", &TPageControl::OnChange),
    Property("OnChanging", &TPageControl::OnChanging));
// clang-format on

TPageControl::TPageControl(TComponent* aOwner) : TWinControl(aOwner) {
    StoreBounds({0, 0, 289, 193});
    SetTabStop(true);
}

// The sheets are children and go with the control; they must not report back to it.
TPageControl::~TPageControl() {
    for (TTabSheet* page : FPages) page->FPageControl = nullptr;
    FPages.clear();
    FActivePage = nullptr;
}

TTabSheet* TPageControl::Pages(int index) const {
    if (index < 0 || index >= PageCount()) throw EListError::IndexOutOfBounds(index);
    return FPages[size_t(index)];
}

// The back pointer is set before SetActivePage, which ignores a page whose FPageControl is not
// this control. The first page inserted becomes the active one.
void TPageControl::InsertPage(TTabSheet* page) {
    FPages.push_back(page);
    page->FPageControl = this;
    page->SetParent(this);
    PlacePages();
    if (!FActivePage)
        SetActivePage(page);
    else
        TabsChanged();
}

void TPageControl::RemovePage(TTabSheet* page) {
    auto it = std::find(FPages.begin(), FPages.end(), page);
    if (it == FPages.end()) return;
    // The index is taken before the erase, after which it names the following page. With A, B, C,
    // removing B (1) selects C; removing C (2) is limited to 1 and selects B.
    size_t index = size_t(it - FPages.begin());
    FPages.erase(it);
    page->FPageControl = nullptr;
    if (FActivePage == page) {
        // Cleared first, so that SetActivePage does not hide the page that is leaving.
        FActivePage = nullptr;
        // The next page takes its place, or the one before when it was the last.
        if (!FPages.empty()) SetActivePage(FPages[std::min(index, FPages.size() - 1)]);
    }
    TabsChanged();
}

void TPageControl::MovePage(TTabSheet* page, int index) {
    auto it = std::find(FPages.begin(), FPages.end(), page);
    if (it == FPages.end()) return;
    FPages.erase(it);
    // Clamped after the erase, when PageCount() is one smaller and itself means the end: of three
    // pages, one moved to 5 goes to 2, the last place.
    index = std::clamp(index, 0, PageCount());
    FPages.insert(FPages.begin() + index, page);
    TabsChanged();
}

// A null value leaves no page active. The new page is shown before the old one is hidden.
void TPageControl::SetActivePage(TTabSheet* value) {
    if (value && value->FPageControl != this) return;
    if (value == FActivePage) return;
    TTabSheet* old = FActivePage;
    FActivePage = value;
    if (value) {
        value->SetVisible(true);
        value->BringToFront();
    }
    if (old) old->SetVisible(false);
    TabsChanged();
}

int TPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int value) {
    // An index out of range clears the active page instead of raising an error.
    SetActivePage(value >= 0 && value < PageCount() ? FPages[size_t(value)] : nullptr);
}

TBounds TPageControl::ClientRect() const {
    // At 289 x 193 this gives left 4, top 24, width 281 and height 165.
    return {BorderWidth, TabHeight, std::max(0, Width() - 2 * BorderWidth),
            std::max(0, Height() - TabHeight - BorderWidth)};
}

std::vector<TTabSheet*> TPageControl::TabbedPages() const {
    std::vector<TTabSheet*> pages;
    for (TTabSheet* page : FPages)
        if (page->TabVisible()) pages.push_back(page);
    return pages;
}

void TPageControl::TabsChanged() {
    auto* peer = PeerAs<TPageControlPeer>();
    if (!peer) return;
    std::vector<std::string> captions;
    // Stays -1 when the active page has no visible tab. With A's tab hidden and B active before C,
    // the captions are B, C and the active index is 0.
    int active = -1;
    for (TTabSheet* page : TabbedPages()) {
        if (page == FActivePage) active = int(captions.size());
        captions.push_back(page->ShownText());
    }
    peer->SetTabs(captions, active);
}

void TPageControl::PeerTabChosen(int tabIndex) noexcept {
    Application->Dispatch(this, [&] {
        // The peer's index counts visible tabs, so it is looked up in the same filtered list that
        // TabsChanged sends.
        std::vector<TTabSheet*> pages = TabbedPages();
        if (tabIndex < 0 || tabIndex >= int(pages.size()) || pages[size_t(tabIndex)] == FActivePage) return;
        bool allow = true;
        if (OnChanging) OnChanging(this, allow);
        if (!allow) return TabsChanged(); // the peer shows the old tab again
        SetActivePage(pages[size_t(tabIndex)]);
        if (OnChange) OnChange(this);
    });
}

void TPageControl::BoundsChanged(const TBounds& old) {
    TWinControl::BoundsChanged(old);
    PlacePages();
}

void TPageControl::PlacePages() {
    TBounds area = ClientRect();
    for (TTabSheet* page : FPages) page->SetBounds(area.Left, area.Top, area.Width, area.Height);
}

void TPageControl::PushState() {
    TWinControl::PushState();
    TabsChanged();
}

} // namespace halvix
