// TCheckListBox: a list of items, each with a check box the user ticks. Items are lines
// (Items); each has its state: Checked, and Header for a line that groups the items below
// it and has no check box. The states follow the items by position: items added at the
// end start unchecked, and a shorter list drops the states beyond it. Setting Checked by
// code reports nothing; the user's tick reports OnClickCheck.
#pragma once

#include <memory>
#include <vector>

#include "platform/forms/Peers.h"
#include "platform/forms/WinControl.h"

namespace halvix {

class TStrings;
class TStringList;

class TCheckListBox : public TWinControl {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    explicit TCheckListBox(TComponent* aOwner);
    ~TCheckListBox() override;

    TStrings* Items() const;
    // Copies the given lines.
    void SetItems(TStrings* value);
    // Raise EListError for an index outside the items.
    bool Checked(int index) const;
    void SetChecked(int index, bool value);
    bool Header(int index) const;
    void SetHeader(int index, bool value);

    TNotifyEvent OnClickCheck;

    // Reported by the peer: the user ticked or cleared an item's box.
    void PeerCheckChanged(int index, bool checked) noexcept;

protected:
    void PushState() override;

private:
    void ItemsChanged();
    TCheckListItemState& State(int index);
    const TCheckListItemState& State(int index) const;

    std::unique_ptr<TStringList> FItems;
    std::vector<TCheckListItemState> FStates;
};

} // namespace halvix
