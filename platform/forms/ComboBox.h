// TComboBox: an edit text with a drop-down list of items. Publishes Items and Text.
// Setting Text or ItemIndex by code reports no change; typing and choosing an item do
// (OnChange), and every character key first goes to OnKeyPress, before it changes the
// text.
#pragma once

#include <memory>

#include "platform/forms/WinControl.h"

namespace halvix {

class TStrings;
class TStringList;

class TComboBox : public TWinControl {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    explicit TComboBox(TComponent* aOwner);
    ~TComboBox() override;

    TStrings* Items() const;
    // Copies the given lines.
    void SetItems(TStrings* value);
    // -1 when no item is selected.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int value);
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle value);
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int value) { FItemHeight = value; }
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int value) { FDropDownCount = value; }

    const std::string& Text() const { return GetText(); }
    void SetText(const std::string& value) override;

    TNotifyEvent OnChange;

    // Reported by the peer: the user edited the text, or chose an item from the list.
    void PeerTextChanged(const std::string& newText) noexcept;
    void PeerItemChosen(int index) noexcept;

protected:
    virtual void Change();
    void PushState() override;
    bool TextIsCaption() const override { return false; }

private:
    void ItemsChanged();

    std::unique_ptr<TStringList> FItems;
    int FItemIndex = -1;
    TComboBoxStyle FStyle = csDropDown;
    int FItemHeight = 13;
    int FDropDownCount = 8;
};

} // namespace halvix
