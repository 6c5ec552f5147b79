// TQtGlobalShortcuts: the desktop's global shortcuts for the Qt widgetset. The desktop
// portal serves where the session bus offers its GlobalShortcuts interface (KDE, GNOME,
// Hyprland; on X11 too); without it, or where it refuses, an X11 display gets key grabs on
// the root window; elsewhere (sway and other wlroots compositors) there are none, and the
// user binds the command-line actions. The portal knows the program by Qt's desktop file
// name.
#pragma once

#include <memory>

#include "platform/forms/GlobalShortcuts.h"

namespace halvix {

class TQtPortalShortcuts;
class TQtX11KeyGrabs;

class TQtGlobalShortcuts : public TGlobalShortcuts {
public:
    TQtGlobalShortcuts();
    ~TQtGlobalShortcuts() override;

    void Bind(std::vector<TGlobalShortcut> shortcuts, TFired fired, TFailed failed) override;
    void Query(std::vector<TGlobalShortcut> shortcuts, bool openDialog, TStateReady ready) override;

private:
    void WithoutPortal();
    void GrabKeys();

    std::vector<TGlobalShortcut> FShortcuts;
    TFired FFired;
    TFailed FFailed;
    std::unique_ptr<TQtPortalShortcuts> FPortal;
    std::unique_ptr<TQtX11KeyGrabs> FGrabs;
};

} // namespace halvix
