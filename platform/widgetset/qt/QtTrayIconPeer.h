// The Qt peer of a tray icon: a QSystemTrayIcon (an X11 tray host or a StatusNotifierItem
// desktop). Its activations report to the model at the mouse position: a click, the
// context request (right button) and a double click. An empty picture shows a plain
// square, since the notification area shows nothing without an icon.
#pragma once

#include <QSystemTrayIcon>
#include <memory>

#include "platform/widgetset/Peers.h"

namespace halvix {

class TCoolTrayIcon;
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

private:
    void Activated(QSystemTrayIcon::ActivationReason reason);

    TCoolTrayIcon& FModel;
    TQtWidgetSet* Owner;
    std::unique_ptr<QSystemTrayIcon> FIcon;
};

} // namespace halvix
