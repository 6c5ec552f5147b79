// What the Qt widgetset learns about the desktop it runs on: whether it is a Wayland
// session (no program places its windows or learns their position there) and whether a
// StatusNotifier watcher serves the tray (the tray host then draws the tray menu itself,
// read over D-Bus).
#pragma once

namespace halvix {

bool QtOnWayland();
// Asked once per run, as Qt's tray asks once when it makes its first icon.
bool QtStatusNotifierWatcherPresent();

} // namespace halvix
