/*
 * Builds the text of an autostart entry and writes or deletes it in a folder worked out from the
 * environment on each call. SetAutostart drives the rest: AutostartPath gives the target,
 * AutostartEntry the text, and DesktopExecValue adds the quoting of Exec before the escapes of
 * DesktopStringValue. Nothing is kept between calls, and failures come out as Exception.
 */
#include "app/Autostart.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app/ApplicationId.h"
#include "platform/core/Exception.h"
#include "platform/core/Files.h"

namespace halvix {

namespace {

// The reason comes from errno, so call this directly after the system call that failed.
[[noreturn]] void Fail(const std::string& what, const std::string& path) {
    throw Exception(what + " " + path + ": " + std::strerror(errno));
}

} // namespace

namespace {

std::string AutostartFolder() {
    // The base directory rules ignore a relative XDG_CONFIG_HOME.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return std::string(config) + "/autostart";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config/autostart";
    throw Exception("Cannot tell where the autostart folder is: neither XDG_CONFIG_HOME nor HOME is set");
}

void Remove(const std::string& path) {
    // An entry that is already gone counts as removed, so switching off twice succeeds.
    if (unlink(path.c_str()) != 0 && errno != ENOENT) Fail("Cannot remove", path);
}

} // namespace

std::string AutostartPath() { return AutostartFolder() + "/" + ApplicationId + ".desktop"; }

std::string OldAutostartPath() { return AutostartFolder() + "/halvix.desktop"; }

std::string DesktopStringValue(const std::string& text) {
    std::string value;
    for (char c : text) {
        switch (c) {
        case '\\':
            value += "\\\\";
            break;
        case '\n':
            value += "\\n";
            break;
        case '\t':
            value += "\\t";
            break;
        case '\r':
            value += "\\r";
            break;
        default:
            value += c;
        }
    }
    return value;
}

std::string DesktopExecValue(const std::string& path) {
    std::string argument;
    bool quote = false;
    for (char c : path) {
        if (c == '%') {
            argument += "%%";
            continue;
        }
        // strchr also finds the terminator of its list, so a zero byte has to be ruled out first.
        if (c != '\0' && std::strchr(" \t\n\"'\\><~|&;$*?#()`", c)) quote = true;
        if (c != '\0' && std::strchr("\"`$\\", c)) argument += '\\';
        argument += c;
    }
    // The string escapes come last and double the backslashes just added: /opt/a$b becomes
    // "/opt/a\$b" with its quotes, then "/opt/a\\$b".
    return DesktopStringValue(quote ? "\"" + argument + "\"" : argument);
}

std::string AutostartEntry(const std::string& program) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Halvix\n"
           "Comment=Send the text on the clipboard to your web searches from the notification area\n"
           "Exec=" +
           DesktopExecValue(program) +
           "\n"
           "TryExec=" +
           DesktopStringValue(program) +
           "\n"
           "Icon=halvix\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

void SetAutostart(bool on, const std::string& program) {
    std::string path = AutostartPath();
    if (on) {
        try {
            MakeFolders(path.substr(0, path.rfind('/')));
        } catch (const Exception& e) { // the user asked for the entry: its name comes first
            throw Exception("Cannot write " + path + ": " + e.what());
        }
        ReplaceFile(path, AutostartEntry(program), 0644);
    } else {
        Remove(path);
    }
    // Reached only when the step above succeeded; if writing the new entry fails, the old one
    // stays in place.
    Remove(OldAutostartPath());
}

std::string RunningProgramPath() {
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) Fail("Cannot find the running program at", "/proc/self/exe");
    // readlink writes no terminator, so the returned length bounds the string.
    return std::string(buffer, std::size_t(n));
}

} // namespace halvix
