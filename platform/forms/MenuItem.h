// TMenuItem: one entry of a menu, holding sub-items of its own. A caption of "-" makes a
// separator. At most one item of a menu level is the Default (shown in bold): setting it
// clears it on the others. A checked RadioItem unchecks the other radio items of its
// GroupIndex. Destroying an item removes it from its parent item and destroys its
// sub-items.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace halvix {

class TMenu;

class TMenuItem : public TComponent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    explicit TMenuItem(TComponent* aOwner);
    ~TMenuItem() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    // The caption as shown: in the user's language when it was read from the description
    // (the items that code adds, the searches, are shown as set).
    std::string ShownCaption() const;
    bool CaptionDesigned() const { return FCaptionDesigned; }
    bool IsLine() const { return FCaption == "-"; }
    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);
    bool RadioItem() const { return FRadioItem; }
    void SetRadioItem(bool value) { FRadioItem = value; }
    uint8_t GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(uint8_t value) { FGroupIndex = value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value) { FHint = value; }

    // Sub-items.
    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError outside 0 .. Count() - 1.
    TMenuItem* Items(int index) const;
    // Raises EListError outside 0 .. Count(); an item that has a parent is moved.
    void Insert(int index, TMenuItem* item);
    void Add(TMenuItem* item) { Insert(Count(), item); }
    // Takes the item out without destroying it.
    void Remove(TMenuItem* item);
    // Destroys the sub-item at index.
    void Delete(int index);
    void Clear();
    int IndexOf(const TMenuItem* item) const;
    // The sub-item of that caption (without regard to case and '&'), or nullptr.
    TMenuItem* Find(const std::string& aCaption) const;
    TMenuItem* Parent() const { return FParent; }
    int MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }
    // The menu this item belongs to, through its parents.
    TMenu* GetParentMenu() const;

    // Runs OnClick when the item is enabled; a radio item gets checked first if it
    // checks automatically.
    virtual void Click();
    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool value) { FAutoCheck = value; }

    TNotifyEvent OnClick;

    // Reported by the widgetset: the user chose this item. Runs inside the application's
    // exception boundary.
    void PeerClicked() noexcept;

    void SetParentComponent(TComponent* value) override;
    TComponent* GetParentComponent() const override;
    bool HasParent() const override { return true; }

private:
    friend class TMenu;
    std::string FCaption;
    bool FCaptionDesigned = false;
    std::string FHint;
    bool FDefault = false;
    bool FChecked = false;
    bool FRadioItem = false;
    bool FAutoCheck = false;
    bool FEnabled = true;
    bool FVisible = true;
    uint8_t FGroupIndex = 0;
    TMenuItem* FParent = nullptr;
    TMenu* FMenu = nullptr; // for the root item of a menu
    std::vector<TMenuItem*> FItems;
};

} // namespace halvix
