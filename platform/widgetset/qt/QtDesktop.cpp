/*
 * Answers from the name of Qt's platform plugin and from the session bus.
 */
#include "platform/widgetset/qt/QtDesktop.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>

namespace halvix {

// The prefix also covers variants such as "wayland-egl".
bool QtOnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

bool QtStatusNotifierWatcherPresent() {
    static const bool present = [] {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // Tested in this order, a missing session bus means false before anything is asked of it.
        return bus.isConnected() && bus.interface() &&
               bus.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher")).value();
    }();
    return present;
}

} // namespace halvix
