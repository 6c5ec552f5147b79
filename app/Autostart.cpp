#include "app/Autostart.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app/ApplicationId.h"
#include "platform/core/Exception.h"
#include "platform/core/FileDescriptor.h"

namespace halvix {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path) {
    throw Exception(what + " " + path + ": " + std::strerror(errno));
}

// Each missing folder of the path, from the top, made private to the user.
void MakeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) Fail("Cannot create the folder", folder);
        if (slash == std::string::npos) return;
    }
}

void WriteWhole(int fd, const std::string& text, const std::string& path) {
    for (std::size_t done = 0; done < text.size();) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) Fail("Cannot write", path);
        done += std::size_t(n);
    }
}

// Written beside the entry, then renamed over it: readers see the old entry or the new.
void ReplaceFile(const std::string& path, const std::string& text) {
    std::string temporary = path + ".new";
    TFileDescriptor fd(open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (!fd.Valid()) Fail("Cannot create", temporary);
    try {
        WriteWhole(fd.Get(), text, temporary);
        if (fsync(fd.Get()) != 0) Fail("Cannot write", temporary);
    } catch (...) { // the half-written file goes; the error goes on to the caller
        fd.Reset();
        unlink(temporary.c_str());
        throw;
    }
    fd.Reset();
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        int error = errno;
        unlink(temporary.c_str());
        errno = error;
        Fail("Cannot write", path);
    }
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
        if (c != '\0' && std::strchr(" \t\n\"'\\><~|&;$*?#()`", c)) quote = true;
        if (c != '\0' && std::strchr("\"`$\\", c)) argument += '\\';
        argument += c;
    }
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
        MakeFolders(path.substr(0, path.rfind('/')));
        ReplaceFile(path, AutostartEntry(program));
    } else {
        Remove(path);
    }
    Remove(OldAutostartPath());
}

std::string RunningProgramPath() {
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) Fail("Cannot find the running program at", "/proc/self/exe");
    return std::string(buffer, std::size_t(n));
}

} // namespace halvix
