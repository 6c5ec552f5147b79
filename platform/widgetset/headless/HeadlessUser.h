// THeadlessUser: the simulated user of the headless widgetset. Each action first changes
// what the peer shows, as a real widget would, then reports it to the model through its
// Peer... operation, so that the model sees exactly what a screen would tell it. A user
// reaches only what is on screen: acting on a control that is hidden, disabled, has no
// peer, or lies outside the modal form raises EHeadlessError.
#pragma once

#include <string>

#include "platform/forms/FormTypes.h"
#include "platform/widgetset/headless/HeadlessWidgetSet.h"

namespace halvix {

class TControl;
class TWinControl;
class TCustomForm;
class TComboBox;
class TCheckListBox;
class TMemo;
class TPageControl;
class TSplitter;
class TMenuItem;

class THeadlessUser {
public:
    explicit THeadlessUser(THeadlessWidgetSet& widgetSet) : FWidgetSet(widgetSet) {}

    // Controls.
    void Click(TControl& control);
    void RightClick(TControl& control, TPoint screenPos = {});
    void Move(TControl& control, int left, int top);
    void Resize(TControl& control, int width, int height);
    // Types each character: the control's OnKeyPress sees it first, then it changes the
    // text (backspace removes the last character, CR in a memo starts a new line).
    void Type(TWinControl& control, const std::string& text);
    // Replaces the whole text at once (as pasting over a selection of everything does).
    void Paste(TWinControl& control, const std::string& text);
    void Choose(TComboBox& comboBox, int index);
    // Ticks or clears the check box of an item (a header has none).
    void Check(TCheckListBox& listBox, int index, bool checked);
    void SelectTab(TPageControl& pageControl, int tabIndex);
    void DragSplitter(TSplitter& splitter, int delta);

    // Windows.
    void CloseBox(TCustomForm& form);
    void Minimize(TCustomForm& form);
    void Restore(TCustomForm& form);

    // The tray icon (the single one) and the open menu.
    void TrayLeftClick();
    void TrayRightClick(TPoint screenPos = {});
    // The desktop delivers the first click of a double click as a click.
    void TrayDoubleClick();
    // A StatusNotifier host: its Activate and SecondaryActivate calls, and its drawing of
    // the exported menu (the menu's OnPopup runs, then the menu counts as open).
    void TrayActivate();
    void TraySecondaryActivate();
    void TrayHostOpensMenu();
    // Chooses an item of the open menu by its caption ('&' ignored); a path "A|B" goes
    // into sub-menus. The menu closes first.
    void ChooseMenuItem(const std::string& caption);
    void DismissMenu();
    // The captions of the open menu's visible items, "*" before the default one.
    std::vector<std::string> MenuCaptions();

    // The headless peer of a control that the user can reach.
    THeadlessPeerState& Reachable(TControl& control);

private:
    THeadlessWidgetSet& FWidgetSet;
};

} // namespace halvix
