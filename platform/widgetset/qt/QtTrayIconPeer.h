// The Qt peer of a tray icon: a QSystemTrayIcon (an X11 tray host or a StatusNotifierItem
// desktop). Its activations report to the model at the mouse position: a click, the
// context request (right button) and a double click; a StatusNotifier host's activations
// report as such (the model tells the double click by their timing) and its middle click
// too. Where a StatusNotifier watcher serves the tray, the model's popup menu is exported
// for the host to draw: just before the host reads it, the model's OnPopup runs and the
// exported items are rebuilt. An empty picture shows a plain square, since the
// notification area shows nothing without an icon.
#pragma once

#include <QMenu>
#include <QSystemTrayIcon>
#include <memory>

#include "platform/forms/Peers.h"

namespace halvix {

class TCoolTrayIcon;
class TQtPopupMenu;
class TQtWidgetSet;

class TQtTrayIconPeer : public TTrayIconPeer {
public:
    TQtTrayIconPeer(TCoolTrayIcon& model, TQtWidgetSet* owner);
    // Leaves the widgetset's list of icons.
    ~TQtTrayIconPeer() override;
    // The widgetset goes first: the icon leaves the notification area now.
    void Detach();
    void SetIcon(const TPicture& icon) override;
    void SetHint(const std::string& hint) override;
    void SetVisible(bool visible) override;

    TCoolTrayIcon& Model() const { return FModel; }
    // nullptr once detached.
    QSystemTrayIcon* Icon() const { return FIcon.get(); }
    // The menu exported to a StatusNotifier host, or nullptr on an XEmbed tray.
    QMenu* ExportedMenu() const { return FExported.get(); }

private:
    void Activated(QSystemTrayIcon::ActivationReason reason);
    void Export();
    void MenuOpening();

    TCoolTrayIcon& FModel;
    TQtWidgetSet* FOwner;
    std::unique_ptr<TQtPopupMenu> FBuilder; // fills FExported; goes after it
    std::unique_ptr<QMenu> FExported;
    std::unique_ptr<QSystemTrayIcon> FIcon;
};

} // namespace halvix
