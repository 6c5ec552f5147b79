// Which server serves the browser class "InternetExplorer.Application.1". The
// environment variable HALVIX_BROWSER picks it: "auto" (or unset) takes the desktop's
// default browser when it is Chromium-family, else the first Chromium-family browser
// found in PATH, and else the desktop's default browser through xdg-open;
// "xdg-open" always the default browser, and any other value names the Chromium-family
// program to use (a name in PATH or a path). HALVIX_BROWSER_HEADLESS=1 runs Chromium
// without a window (for tests). See BROWSER.md beside this file.
#pragma once

#include <string>
#include <vector>

#include "platform/automation/Dispatch.h"

namespace halvix {

inline constexpr char BrowserClassName[] = "InternetExplorer.Application.1";

struct TBrowserChoice {
    enum TKind { bkChromium, bkDefaultBrowser };
    TKind Kind = bkDefaultBrowser;
    std::string Executable; // the Chromium-family program, for bkChromium
};

// The program names tried by "auto", in order.
const std::vector<std::string>& ChromiumFamilyNames();

// Whether the program (a name or a path) is one of ChromiumFamilyNames().
bool IsChromiumFamily(const std::string& program);

// The choice for a HALVIX_BROWSER value, looking programs up in 'searchPath' (a PATH
// value); 'desktopDefault' is the program of the desktop's default browser, or empty.
// Raises EOleException when the value names a program that is not there.
TBrowserChoice ChooseBrowser(const std::string& setting, const std::string& searchPath,
                             const std::string& desktopDefault = {});

// $XDG_DATA_HOME/halvix/browser-profile, or ~/.local/share/halvix/browser-profile.
std::string DefaultProfileDirectory();

// The factory of the browser class: a new server as the environment chooses.
IDispatchRef CreateBrowserServer();

} // namespace halvix
