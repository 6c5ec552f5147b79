// Starting Halvix with the user's session: a desktop entry in the user's autostart folder
// ($XDG_CONFIG_HOME/autostart, by default ~/.config/autostart), which desktops that follow
// the freedesktop.org autostart rules start at login. The entry names the program by its
// full path, and desktops skip it once that program is gone (TryExec). The entry is named
// after the application id; the name that older versions wrote is removed either way.
#pragma once

#include <string>

namespace halvix {

// Where the entry lives. Raises Exception when neither XDG_CONFIG_HOME (an absolute
// path) nor HOME tells where the user's configuration is.
std::string AutostartPath();
// The entry that older versions wrote (halvix.desktop), in the same folder.
std::string OldAutostartPath();

// The entry for the program at Program (an absolute path).
std::string AutostartEntry(const std::string& program);

// A program's path as the value of the entry's Exec key, by the desktop entry rules: a
// path with a space or a reserved character goes in double quotes, with a backslash
// before each ", `, $ and backslash; % is doubled; then the escapes of every string
// value apply (a backslash doubled, a line feed as backslash n, ...).
std::string DesktopExecValue(const std::string& path);
// The escapes of a string value alone (for TryExec).
std::string DesktopStringValue(const std::string& text);

// On: writes the entry for Program, replacing the old one whole (never half-written),
// creating the folders that are missing (private to the user). Off: removes it; no entry
// is no error. Both remove an entry of the old name, which would start a second Halvix. Raises Exception naming the file when that fails.
void SetAutostart(bool on, const std::string& program);

// The program running now, by its full path.
std::string RunningProgramPath();

} // namespace halvix
