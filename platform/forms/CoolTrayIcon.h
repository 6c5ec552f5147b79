// TCoolTrayIcon: the program's icon in the notification area. A right click makes the
// main form the foreground window and opens PopupMenu at the mouse (OnPopup first); where
// the desktop places no popup at the pointer (Wayland) it reports OnPopupUnavailable
// instead. A left click reports OnClick; a double click runs the menu's default item (the
// first click of it has already reported OnClick); a StatusNotifier host's activations
// make the same clicks and double clicks, and its middle click shows the main form. A
// host that draws the menu itself asks for it through PeerMenuOpening. StartMinimized
// tells the application not to show the main form; MinimizeToTray hides the main form
// when the application is minimised. The icon is shown while Visible, outside the
// designer, once loaded. Where the desktop has no notification area, nothing could bring
// a hidden window back: the main form is then minimised to the taskbar instead of hidden.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/forms/Application.h"
#include "platform/forms/DoubleClickDetector.h"
#include "platform/forms/FormTypes.h"

namespace halvix {

class TPicture;
class TPopupMenu;
class TTrayIconPeer;

class TCoolTrayIcon : public TComponent, private TApplicationListener {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    explicit TCoolTrayIcon(TComponent* aOwner);
    ~TCoolTrayIcon() override;

    TPicture* Icon() const { return FIcon.get(); }
    void SetIcon(TPicture* value);
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    bool StartMinimized() const { return FStartMinimized; }
    void SetStartMinimized(bool value);
    bool MinimizeToTray() const { return FMinimizeToTray; }
    void SetMinimizeToTray(bool value) { FMinimizeToTray = value; }
    // Milliseconds between the frames of an animated icon; 0 for none.
    int CycleInterval() const { return FCycleInterval; }
    void SetCycleInterval(int value) { FCycleInterval = value; }

    // Shows the main form: restored, visible, in front and the foreground window.
    void ShowMainForm();
    // Hides the main form; the icon stays. Without a notification area the main form is
    // minimised instead.
    void HideMainForm();
    // Whether the icon has its peer now.
    bool IconShown() const { return FPeer != nullptr; }
    // Whether the icon is in a notification area that the desktop shows now.
    bool InNotificationArea() const;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    // A right click where the desktop cannot open the menu at the pointer; unset, the main
    // form is shown.
    TNotifyEvent OnPopupUnavailable;

    // Which activations of a StatusNotifier host make a double click (tests set the clock).
    TDoubleClickDetector& Activations() { return FActivations; }

    // Reported by the widgetset: the mouse met the icon at a screen position. Runs inside
    // the application's exception boundary.
    void PeerMouse(TTrayMouseEvent event, TPoint screenPos) noexcept;
    // Reported by the widgetset: the tray host is about to draw PopupMenu itself. The menu's
    // OnPopup runs (inside the exception boundary); the widgetset reads the items after.
    void PeerMenuOpening() noexcept;

    void Loaded() override;
    void Notification(TComponent* aComponent, TOperation operation) override;

private:
    void ApplicationMinimized() override;
    void UpdatePeer();
    void RightClick(TPoint screenPos);
    void Activate();
    void DoubleClick();

    std::unique_ptr<TPicture> FIcon;
    TPopupMenu* FPopupMenu = nullptr;
    std::string FHint;
    bool FShowHint = true;
    bool FVisible = true;
    bool FEnabled = true;
    bool FStartMinimized = false;
    bool FMinimizeToTray = false;
    int FCycleInterval = 0;
    std::unique_ptr<TTrayIconPeer> FPeer;
    TDoubleClickDetector FActivations;
};

} // namespace halvix
