/*
 * Turns test calls into the events a screen would send. Control and window actions start at
 * Reachable, which throws before anything has changed; actions on the tray icon and the open menu
 * skip it and rely on FWidgetSet.TrayIcon and FWidgetSet.Menu to throw instead. Where a peer
 * records the altered state, it is written before the model's Peer... call, so a handler that
 * reads the peer finds the new value. Handlers run inside these calls and may hide controls or
 * open menus before they return.
 */
#include "platform/widgetset/headless/HeadlessUser.h"

#include "platform/core/Strings.h"
#include "platform/forms/CheckListBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CoolTrayIcon.h"
#include "platform/forms/Form.h"
#include "platform/forms/Memo.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/Splitter.h"

namespace halvix {

// Tests in a fixed order, with the missing peer first because the later tests dereference it. An
// unnamed control appears in the error under its class name.
THeadlessPeerState& THeadlessUser::Reachable(TControl& control) {
    THeadlessPeerState* peer = HeadlessState(control.Peer());
    std::string name = control.Name().empty() ? control.ClassName() : control.Name();
    if (!peer) throw EHeadlessError("The control " + name + " is not on screen (no peer)");
    if (!peer->OnScreen()) throw EHeadlessError("The control " + name + " is not visible");
    if (!peer->EnabledOnScreen()) throw EHeadlessError("The control " + name + " is disabled");
    // While a form is modal, the other windows take no input.
    const auto* top = dynamic_cast<const THeadlessFormPeer*>(&peer->TopLevel());
    // top is null when the outermost peer is not a form's, and such a control is not blocked.
    if (FWidgetSet.ModalDepth > 0 && top && !top->Modal)
        throw EHeadlessError("The control " + name + " is blocked by a modal form");
    return *peer;
}

void THeadlessUser::Click(TControl& control) {
    Reachable(control);
    control.PeerClicked();
}

void THeadlessUser::RightClick(TControl& control, TPoint screenPos) {
    Reachable(control);
    control.PeerContextMenu(screenPos);
}

void THeadlessUser::Move(TControl& control, int left, int top) {
    THeadlessPeerState& peer = Reachable(control);
    peer.Bounds.Left = left;
    peer.Bounds.Top = top;
    control.PeerBoundsChanged(peer.Bounds);
}

void THeadlessUser::Resize(TControl& control, int width, int height) {
    THeadlessPeerState& peer = Reachable(control);
    peer.Bounds.Width = width;
    peer.Bounds.Height = height;
    control.PeerBoundsChanged(peer.Bounds);
}

namespace {
// PeerTextChanged is called on the concrete class, so the control is tried as a combo box, then as
// a memo.
void ReportText(TWinControl& control, const std::string& text) {
    if (auto* combo = dynamic_cast<TComboBox*>(&control))
        combo->PeerTextChanged(text);
    else if (auto* memo = dynamic_cast<TMemo*>(&control))
        memo->PeerTextChanged(text);
    else
        throw EHeadlessError("The control " + control.Name() + " takes no text");
}
} // namespace

void THeadlessUser::Type(TWinControl& control, const std::string& text) {
    bool memo = dynamic_cast<TMemo*>(&control) != nullptr;
    for (char typed : text) {
        // Looked up again for each character, since the handlers run for the one before may have
        // hidden or disabled the control.
        THeadlessPeerState& peer = Reachable(control);
        char key = typed;
        control.PeerKeyPress(key);
        // Read after the key press, so that a change the handler made to the peer's text is kept;
        // a key turned to 0 is dropped. Typing "ab\b" into an empty box reports "a", "ab" and "a".
        std::string edited = peer.Text;
        if (key == 0) continue;
        if (key == '\b') {
            if (edited.empty()) continue;
            edited.pop_back();
        } else if (key == '\r') {
            if (!memo) continue; // Enter changes no single-line text
            edited += "\r\n";
        } else if (static_cast<unsigned char>(key) >= 32) {
            // Compared as unsigned, so that the bytes of non-ASCII UTF-8 characters, negative in a
            // signed char, are not taken for control codes.
            edited += key;
        } else {
            continue;
        }
        peer.Text = edited;
        ReportText(control, edited);
    }
}

void THeadlessUser::Paste(TWinControl& control, const std::string& text) {
    THeadlessPeerState& peer = Reachable(control);
    peer.Text = text;
    ReportText(control, text);
}

void THeadlessUser::Choose(TComboBox& comboBox, int index) {
    // The reference cast throws std::bad_cast if the peer is of another kind.
    auto& peer = dynamic_cast<THeadlessComboBoxPeer&>(Reachable(comboBox));
    if (index < 0 || index >= int(peer.Items.size()))
        throw EHeadlessError("The list of " + comboBox.Name() + " has no item " + std::to_string(index));
    peer.ItemIndex = index;
    peer.Text = peer.Items[size_t(index)];
    comboBox.PeerItemChosen(index);
}

void THeadlessUser::Check(TCheckListBox& listBox, int index, bool checked) {
    auto& peer = dynamic_cast<THeadlessCheckListBoxPeer&>(Reachable(listBox));
    // The range is tested first, so States is never indexed outside its bounds.
    if (index < 0 || index >= int(peer.States.size()) || peer.States[std::size_t(index)].Header)
        throw EHeadlessError("The list " + listBox.Name() + " has no check box at item " +
                             std::to_string(index));
    peer.States[std::size_t(index)].Checked = checked;
    listBox.PeerCheckChanged(index, checked);
}

void THeadlessUser::SelectTab(TPageControl& pageControl, int tabIndex) {
    auto& peer = dynamic_cast<THeadlessPageControlPeer&>(Reachable(pageControl));
    if (tabIndex < 0 || tabIndex >= int(peer.Tabs.size()))
        throw EHeadlessError("The page control " + pageControl.Name() + " has no tab " +
                             std::to_string(tabIndex));
    peer.ActiveTab = tabIndex;
    pageControl.PeerTabChosen(tabIndex);
}

void THeadlessUser::DragSplitter(TSplitter& splitter, int delta) {
    Reachable(splitter);
    splitter.PeerDragged(delta);
}

void THeadlessUser::CloseBox(TCustomForm& form) {
    Reachable(form);
    form.PeerCloseBox();
}

void THeadlessUser::Minimize(TCustomForm& form) {
    auto& peer = dynamic_cast<THeadlessFormPeer&>(Reachable(form));
    peer.WindowState = wsMinimized;
    form.PeerWindowStateChanged(wsMinimized);
}

void THeadlessUser::Restore(TCustomForm& form) {
    auto& peer = dynamic_cast<THeadlessFormPeer&>(Reachable(form));
    peer.WindowState = wsNormal;
    form.PeerWindowStateChanged(wsNormal);
}

void THeadlessUser::TrayLeftClick() {
    THeadlessTrayIconPeer& tray = FWidgetSet.TrayIcon();
    tray.Model.PeerMouse(tmLeftClick, FWidgetSet.Cursor);
}

void THeadlessUser::TrayRightClick(TPoint screenPos) {
    THeadlessTrayIconPeer& tray = FWidgetSet.TrayIcon();
    // Set before the event, so that a handler asking for the cursor position gets the place of the
    // click.
    FWidgetSet.Cursor = screenPos;
    tray.Model.PeerMouse(tmRightClick, screenPos);
}

void THeadlessUser::TrayDoubleClick() {
    TCoolTrayIcon& model = FWidgetSet.TrayIcon().Model;
    model.PeerMouse(tmLeftClick, FWidgetSet.Cursor);
    // The click's handler may have removed the icon.
    if (FWidgetSet.TrayIcons.empty()) return;
    model.PeerMouse(tmDoubleClick, FWidgetSet.Cursor);
}

void THeadlessUser::TrayActivate() { FWidgetSet.TrayIcon().Model.PeerMouse(tmActivate, FWidgetSet.Cursor); }

void THeadlessUser::TraySecondaryActivate() {
    FWidgetSet.TrayIcon().Model.PeerMouse(tmMiddleClick, FWidgetSet.Cursor);
}

void THeadlessUser::TrayHostOpensMenu() {
    TCoolTrayIcon& model = FWidgetSet.TrayIcon().Model;
    model.PeerMenuOpening();
    // Asked for only after PeerMenuOpening, whose handlers may have changed it; without a menu
    // nothing opens.
    if (TPopupMenu* menu = model.PopupMenu()) FWidgetSet.PopupMenu(*menu, FWidgetSet.Cursor);
}

// Walks down one level per turn. For "File|Open" bar is 4, so "File" is looked up and rest becomes
// "Open"; then bar is npos, substr takes the whole rest and the loop ends. Each level must be
// visible, but only the final item is tested for being enabled.
void THeadlessUser::ChooseMenuItem(const std::string& caption) {
    TMenuItem* item = FWidgetSet.Menu().Items();
    std::string rest = caption;
    while (true) {
        size_t bar = rest.find('|');
        TMenuItem* next = item->Find(rest.substr(0, bar));
        if (!next || !next->Visible()) throw EHeadlessError("The open menu has no item " + caption);
        item = next;
        if (bar == std::string::npos) break;
        rest = rest.substr(bar + 1);
    }
    if (!item->Enabled()) throw EHeadlessError("The menu item " + caption + " is disabled");
    // Closed before the click, so that a menu opened by the item's handler stays open.
    DismissMenu();
    item->PeerClicked();
}

void THeadlessUser::DismissMenu() {
    // Called for its exception when no menu is open; CloseMenu alone would pass silently.
    FWidgetSet.Menu();
    FWidgetSet.CloseMenu();
}

std::vector<std::string> THeadlessUser::MenuCaptions() {
    TMenuItem* root = FWidgetSet.Menu().Items();
    std::vector<std::string> captions;
    for (int i = 0; i < root->Count(); ++i) {
        TMenuItem* item = root->Items(i);
        if (item->Visible()) captions.push_back((item->Default() ? "*" : "") + item->ShownCaption());
    }
    return captions;
}

} // namespace halvix
