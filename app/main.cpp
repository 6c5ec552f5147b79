// Halvix's main block: one instance per user, the Qt widgetset, and the launcher's window.
// A later start shows the running instance's window and ends.
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <cstdio>

#include "app/Launcher.h"
#include "app/SingleInstance.h"
#include "platform/widgetset/qt/QtWidgetSet.h"

int main() {
    using namespace halvix;
    try {
        TSingleInstance instance(DefaultInstanceDirectory());
        if (!instance.Acquire()) return instance.AskToShow() ? 0 : 1;
        TQtWidgetSet widgetSet;
        TWidgetSetScope installed(widgetSet);
        QSocketNotifier requests(instance.Handle(), QSocketNotifier::Read);
        QObject::connect(&requests, &QSocketNotifier::activated, [&instance] {
            if (instance.TakeRequests()) ShowRunningWindow();
        });
        return RunLauncher(QSystemTrayIcon::isSystemTrayAvailable());
    } catch (const std::exception& e) { // before the window exists there is nowhere else to say it
        std::fprintf(stderr, "halvix: %s\n", e.what());
        return 1;
    }
}
