// TTabSheet: one page of a TPageControl; its caption is the tab's text. A sheet described
// inside a page control joins it (SetParentComponent); only the active sheet is visible.
#pragma once

#include "platform/forms/WinControl.h"

namespace halvix {

class TPageControl;

class TTabSheet : public TWinControl {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    explicit TTabSheet(TComponent* aOwner);
    ~TTabSheet() override;

    TPageControl* PageControl() const { return FPageControl; }
    void SetPageControl(TPageControl* value);
    // The position among the page control's sheets, -1 outside one.
    int PageIndex() const;
    void SetPageIndex(int value);
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool value);

    void SetParentComponent(TComponent* value) override;

protected:
    void TextChanged() override;

private:
    friend class TPageControl;
    TPageControl* FPageControl = nullptr;
    bool FTabVisible = true;
};

} // namespace halvix
