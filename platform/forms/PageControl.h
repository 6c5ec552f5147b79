// TPageControl: a set of tab sheets of which one, the active page, is shown below a row
// of tabs. The sheets fill the page control's display area (inside its border and the tab
// row); choosing a tab makes its sheet the active page and fires OnChange.
#pragma once

#include <vector>

#include "platform/forms/WinControl.h"

namespace halvix {

class TTabSheet;

using TTabChangingEvent = std::function<void(TObject* sender, bool& allowChange)>;

class TPageControl : public TWinControl {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    // The display area's margins: the tab row on top, a thin border elsewhere.
    static constexpr int TabHeight = 24;
    static constexpr int BorderWidth = 4;

    explicit TPageControl(TComponent* aOwner);
    ~TPageControl() override;

    int PageCount() const { return static_cast<int>(FPages.size()); }
    // Raises EListError outside 0 .. PageCount() - 1.
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const { return FActivePage; }
    void SetActivePage(TTabSheet* value);
    // The active page's index, -1 for none.
    int ActivePageIndex() const;
    void SetActivePageIndex(int value);

    TBounds ClientRect() const override;

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;

    // Reported by the peer: the user chose the tab of the visible tabs' index.
    void PeerTabChosen(int tabIndex) noexcept;

protected:
    void PushState() override;
    void BoundsChanged(const TBounds& old) override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void MovePage(TTabSheet* page, int index);
    std::vector<TTabSheet*> TabbedPages() const;
    void TabsChanged();
    // Gives every page, shown or not, the display area, so that the hidden pages and
    // their aligned children keep true figures.
    void PlacePages();

    std::vector<TTabSheet*> FPages;
    TTabSheet* FActivePage = nullptr;
};

} // namespace halvix
