// The launcher's main block on whatever widgetset is installed: creates the window as the
// application's main form (which puts up the tray icon, then reads its settings: a damaged
// settings file at the default location is set aside then, and said so once), runs the
// message loop until the program ends, then destroys the forms (the tray icon leaves the
// notification area with them).
#pragma once

#include <optional>

#include "app/InstanceRequest.h"

namespace halvix {

// TrayAvailable false: the desktop has no notification area, so the window is shown at
// start instead of leaving the program invisible. First: a request of the command line,
// done once the message loop runs. Returns the exit code: 1 when the window could not be
// created (the error has been reported), else 0.
int RunLauncher(bool trayAvailable, std::optional<TInstanceRequest> first = std::nullopt);

// Shows the running window, as a later start of the program asks.
void ShowRunningWindow();
// Does what a later start asks of the running window (RunInstanceRequest), inside the
// application's exception boundary.
void RunRequestOnRunningWindow(const TInstanceRequest& request);

} // namespace halvix
