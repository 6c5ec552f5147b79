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

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner) {
    StoreBounds({0, 0, 289, 193});
    SetTabStop(true);
}

// The sheets are children and go with the control; they must not report back to it.
TPageControl::~TPageControl() {
    for (TTabSheet* page : FPages) page->FPageControl = nullptr;
    FPages.clear();
    FActivePage = nullptr;
}

TTabSheet* TPageControl::Pages(int Index) const {
    if (Index < 0 || Index >= PageCount()) throw EListError::IndexOutOfBounds(Index);
    return FPages[size_t(Index)];
}

void TPageControl::InsertPage(TTabSheet* Page) {
    FPages.push_back(Page);
    Page->FPageControl = this;
    Page->SetParent(this);
    PlacePages();
    if (!FActivePage)
        SetActivePage(Page);
    else
        TabsChanged();
}

void TPageControl::RemovePage(TTabSheet* Page) {
    auto it = std::find(FPages.begin(), FPages.end(), Page);
    if (it == FPages.end()) return;
    size_t index = size_t(it - FPages.begin());
    FPages.erase(it);
    Page->FPageControl = nullptr;
    if (FActivePage == Page) {
        FActivePage = nullptr;
        // The next page takes its place, or the one before when it was the last.
        if (!FPages.empty()) SetActivePage(FPages[std::min(index, FPages.size() - 1)]);
    }
    TabsChanged();
}

void TPageControl::MovePage(TTabSheet* Page, int Index) {
    auto it = std::find(FPages.begin(), FPages.end(), Page);
    if (it == FPages.end()) return;
    FPages.erase(it);
    Index = std::clamp(Index, 0, PageCount());
    FPages.insert(FPages.begin() + Index, Page);
    TabsChanged();
}

void TPageControl::SetActivePage(TTabSheet* Value) {
    if (Value && Value->FPageControl != this) return;
    if (Value == FActivePage) return;
    TTabSheet* old = FActivePage;
    FActivePage = Value;
    if (Value) {
        Value->SetVisible(true);
        Value->BringToFront();
    }
    if (old) old->SetVisible(false);
    TabsChanged();
}

int TPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int Value) {
    SetActivePage(Value >= 0 && Value < PageCount() ? FPages[size_t(Value)] : nullptr);
}

TBounds TPageControl::ClientRect() const {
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
    int active = -1;
    for (TTabSheet* page : TabbedPages()) {
        if (page == FActivePage) active = int(captions.size());
        captions.push_back(page->Caption());
    }
    peer->SetTabs(captions, active);
}

void TPageControl::PeerTabChosen(int TabIndex) noexcept {
    Application->Dispatch(this, [&] {
        std::vector<TTabSheet*> pages = TabbedPages();
        if (TabIndex < 0 || TabIndex >= int(pages.size()) || pages[size_t(TabIndex)] == FActivePage) return;
        bool allow = true;
        if (OnChanging) OnChanging(this, allow);
        if (!allow) return TabsChanged(); // the peer shows the old tab again
        SetActivePage(pages[size_t(TabIndex)]);
        if (OnChange) OnChange(this);
    });
}

void TPageControl::BoundsChanged(const TBounds& Old) {
    TWinControl::BoundsChanged(Old);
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
