// The desktop's default web browser, read from the desktop's own settings: the first
// installed application named for x-scheme-handler/https (else x-scheme-handler/http)
// under [Default Applications] in the mimeapps.list files, searched in the order of the
// XDG rules (per-desktop files first; configuration before data directories), resolved
// through its desktop file's Exec line to the program it starts. This is the setting
// that "xdg-settings set default-web-browser" and the desktops' own settings dialogs
// write; it is read here rather than by running xdg-settings, a shell script that takes
// more than a second, on the first search.
#pragma once

#include <string>
#include <vector>

namespace halvix {

struct TXdgDirectories {
    std::string ConfigHome;              // $XDG_CONFIG_HOME or ~/.config
    std::vector<std::string> ConfigDirs; // $XDG_CONFIG_DIRS or /etc/xdg
    std::string DataHome;                // $XDG_DATA_HOME or ~/.local/share
    std::vector<std::string> DataDirs;   // $XDG_DATA_DIRS or /usr/local/share:/usr/share
    std::vector<std::string> Desktops;   // $XDG_CURRENT_DESKTOP, in small letters

    static TXdgDirectories FromEnvironment();
};

// The desktop file id of the default browser ("brave-browser.desktop"), or empty when
// the settings name none that is installed.
std::string DefaultBrowserDesktopId(const TXdgDirectories& dirs, const std::string& searchPath);

// The program that the desktop file's Exec line starts, as a path (a bare name is looked
// up in 'searchPath'); empty when the file or the program is missing.
std::string DesktopEntryProgram(const TXdgDirectories& dirs, const std::string& desktopId,
                                const std::string& searchPath);

// Both together: the default browser's program, or empty.
std::string DesktopDefaultBrowserProgram(const TXdgDirectories& dirs, const std::string& searchPath);

} // namespace halvix
