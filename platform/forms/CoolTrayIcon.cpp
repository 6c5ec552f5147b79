/*
 * Ties a notification-area icon to the application's main form and to a popup menu. Property
 * changes lead to UpdatePeer, which makes or drops the peer, or go straight to an existing peer.
 * Mouse reports enter through PeerMouse and menu requests through PeerMenuOpening, both inside
 * Application->Dispatch, and share FActivations, which pairs single presses into double clicks.
 * The object also listens to the application, so minimising it can hide the main form, but only
 * while the icon is there to bring it back.
 */
#include "platform/forms/CoolTrayIcon.h"

#include "platform/forms/Form.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Picture.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/WidgetSet.h"

namespace halvix {

// clang-format off
HALVIX_PUBLISHED(TCoolTrayIcon, TComponent,
    Property("CycleInterval", &TCoolTrayIcon::CycleInterval, &TCoolTrayIcon::SetCycleInterval),
    Property("Enabled", &TCoolTrayIcon::Enabled, &TCoolTrayIcon::SetEnabled),
    Property("Hint", &TCoolTrayIcon::Hint, &TCoolTrayIcon::SetHint),
    Property("Icon", &TCoolTrayIcon::Icon, &TCoolTrayIcon::SetIcon),
    Property("MinimizeToTray", &TCoolTrayIcon::MinimizeToTray, &TCoolTrayIcon::SetMinimizeToTray),
    Property("PopupMenu", &TCoolTrayIcon::PopupMenu, &TCoolTrayIcon::SetPopupMenu),
    Property("ShowHint", &TCoolTrayIcon::ShowHint, &TCoolTrayIcon::SetShowHint),
    Property("StartMinimized", &TCoolTrayIcon::StartMinimized, &TCoolTrayIcon::SetStartMinimized),
    Property("Visible", &TCoolTrayIcon::Visible, &TCoolTrayIcon::SetVisible),
    Property("OnClick", &TCoolTrayIcon::OnClick),
    Property("OnDblClick", &TCoolTrayIcon::OnDblClick));
// clang-format on

TCoolTrayIcon::TCoolTrayIcon(TComponent* aOwner) : TComponent(aOwner), FIcon(std::make_unique<TPicture>()) {
    FIcon->OnChange = [this](TObject*) {
        // With no peer yet, a changed picture is a chance to make one; UpdatePeer then hands over
        // the icon itself.
        if (FPeer)
            FPeer->SetIcon(*FIcon);
        else
            UpdatePeer();
    };
    Application->AddListener(this);
}

TCoolTrayIcon::~TCoolTrayIcon() {
    // Stops the application's calls before the members they use are destroyed.
    Application->RemoveListener(this);
    FPeer.reset(); // the icon leaves the notification area
}

void TCoolTrayIcon::SetIcon(TPicture* value) { FIcon->Assign(value); }

void TCoolTrayIcon::SetPopupMenu(TPopupMenu* value) {
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = value;
    if (value) value->FreeNotification(this);
}

void TCoolTrayIcon::SetHint(const std::string& value) {
    FHint = value;
    // The stored hint is kept while ShowHint is off and only an empty one is sent, so turning
    // ShowHint on again restores it.
    if (FPeer) FPeer->SetHint(FShowHint ? FHint : std::string());
}

void TCoolTrayIcon::SetShowHint(bool value) {
    FShowHint = value;
    if (FPeer) FPeer->SetHint(FShowHint ? FHint : std::string());
}

void TCoolTrayIcon::SetVisible(bool value) {
    FVisible = value;
    UpdatePeer();
}

void TCoolTrayIcon::SetStartMinimized(bool value) {
    FStartMinimized = value;
    TComponentState state = ComponentState();
    // While loading, the wish is only stored and Loaded carries it out. Setting false later does
    // not ask the application to show the main form again.
    if (value && !state.Contains(csLoading) && !state.Contains(csDesigning))
        Application->SetShowMainForm(false);
}

void TCoolTrayIcon::Loaded() {
    TComponent::Loaded();
    if (FStartMinimized && !ComponentState().Contains(csDesigning)) Application->SetShowMainForm(false);
    UpdatePeer();
}

// The icon is in the notification area while Visible, at run time, once loaded.
void TCoolTrayIcon::UpdatePeer() {
    TComponentState state = ComponentState();
    bool wanted = FVisible && !state.Contains(csLoading) && !state.Contains(csDesigning);
    // Safe to call after any change: it drops a peer that is no longer wanted, keeps one that
    // exists, and tries again if an earlier attempt made none.
    if (!wanted) {
        FPeer.reset();
        return;
    }
    TWidgetSet* ws = WidgetSet();
    if (FPeer || !ws) return;
    FPeer = ws->CreateTrayIconPeer(*this);
    if (!FPeer) return;
    FPeer->SetIcon(*FIcon);
    FPeer->SetHint(FShowHint ? FHint : std::string());
    // Comes last, so the icon appears with its picture and hint already set.
    FPeer->SetVisible(true);
}

void TCoolTrayIcon::ShowMainForm() {
    TCustomForm* form = Application->MainForm();
    if (!form) return;
    // Undoes each way the form can be away: minimised itself, minimised with the application, or
    // hidden. Show alone would change nothing for a form that is minimised but still flagged
    // visible.
    if (form->WindowState() == wsMinimized) form->Restore();
    Application->Restore();
    form->Show();
}

bool TCoolTrayIcon::InNotificationArea() const {
    TWidgetSet* ws = WidgetSet();
    // Having a peer is not enough, as the desktop's tray can be absent; it is asked on each call
    // because the answer may change.
    return FPeer && ws && ws->TrayAvailable();
}

void TCoolTrayIcon::HideMainForm() {
    TCustomForm* form = Application->MainForm();
    if (!form) return;
    if (InNotificationArea())
        form->Hide();
    else if (form->Visible())
        form->Minimize();
}

// Without a notification area the minimised window stays in the taskbar.
void TCoolTrayIcon::ApplicationMinimized() {
    // The area is checked here as well, because HideMainForm would otherwise fall back to
    // minimising the form while the application is already being minimised.
    if (FMinimizeToTray && !ComponentState().Contains(csDesigning) && InNotificationArea()) HideMainForm();
}

void TCoolTrayIcon::PeerMouse(TTrayMouseEvent event, TPoint screenPos) noexcept {
    Application->Dispatch(this, [&] {
        if (!FEnabled) return;
        // Any other mouse event breaks a pair of activations: activate, right click, activate
        // gives two single clicks, not a double click.
        if (event != tmActivate) FActivations.Reset();
        switch (event) {
        case tmLeftClick:
            if (OnClick) OnClick(this);
            break;
        case tmRightClick:
            RightClick(screenPos);
            break;
        case tmDoubleClick:
            DoubleClick();
            break;
        case tmActivate:
            Activate();
            break;
        case tmMiddleClick:
            ShowMainForm();
            break;
        }
    });
}

void TCoolTrayIcon::PeerMenuOpening() noexcept {
    Application->Dispatch(this, [&] {
        FActivations.Reset();
        if (!FEnabled || !FPopupMenu) return;
        FPopupMenu->SetPopupComponent(this);
        // The host draws the menu, so only the preparation runs and nothing is opened here.
        // AutoPopup is not consulted, unlike in RightClick.
        FPopupMenu->DoPopup();
    });
}

// A host reports presses one by one: the second within the interval is the double click,
// after the first has been a click, as an XEmbed tray reports them.
void TCoolTrayIcon::Activate() {
    TWidgetSet* ws = WidgetSet();
    // Read at each press, so a changed desktop setting applies at once. With 400 ms, presses at 0
    // and 300 ms give OnClick, then DoubleClick without a second OnClick.
    std::chrono::milliseconds interval(ws ? ws->DoubleClickInterval() : 0);
    if (FActivations.Press(interval))
        DoubleClick();
    else if (OnClick)
        OnClick(this);
}

// The main window becomes the foreground window, so that the menu closes when the user
// clicks elsewhere; then the menu opens, its OnPopup first.
void TCoolTrayIcon::RightClick(TPoint screenPos) {
    if (!FPopupMenu || !FPopupMenu->AutoPopup()) return;
    TWidgetSet* ws = WidgetSet();
    if (ws && !ws->PopupMenuAtPointer()) { // a menu without a place would open as a window
        if (OnPopupUnavailable)
            OnPopupUnavailable(this);
        else
            ShowMainForm();
        return;
    }
    TCustomForm* form = Application->MainForm();
    // A hidden main form is not brought up merely to open the menu.
    if (form && form->Visible())
        if (auto* peer = form->PeerAs<TFormPeer>()) peer->Activate();
    FPopupMenu->SetPopupComponent(this);
    FPopupMenu->Popup(screenPos.X, screenPos.Y);
}

void TCoolTrayIcon::DoubleClick() {
    if (OnDblClick) OnDblClick(this);
    // The menu is read after OnDblClick has run, so a handler that replaces or clears it decides
    // which default item is clicked, if any.
    if (!FPopupMenu) return;
    if (TMenuItem* item = FPopupMenu->DefaultItem()) item->Click();
}

void TCoolTrayIcon::Notification(TComponent* aComponent, TOperation operation) {
    TComponent::Notification(aComponent, operation);
    // Clears the unowned pointer when the menu is freed first; SetPopupMenu asked for this notice.
    if (operation == opRemove && aComponent == FPopupMenu) FPopupMenu = nullptr;
}

} // namespace halvix
