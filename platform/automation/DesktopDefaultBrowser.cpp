// Reading the default browser from mimeapps.list and desktop files.
#include "platform/automation/DesktopDefaultBrowser.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

#include "platform/automation/ChildProcess.h"

namespace halvix {

namespace {

// Finds the program behind the desktop's default web browser by reading text files, without
// starting anything. The folders to search come from the environment through
// TXdgDirectories::FromEnvironment, and the other public functions take them as an argument. The
// https and http handlers are looked up in the mimeapps.list files in order of precedence; each id
// found there leads to a desktop file, whose Exec line yields the program. A missing file, key or
// program gives an empty string rather than an exception, and the search moves on to the next
// candidate.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Empty parts are dropped, so "a;;b;" gives "a" and "b", and an empty text gives no parts. Callers
// may therefore use front() on a part without checking it.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// An absolute directory from the environment, or the fallback (relative ones are void).
std::string Directory(const char* variable, const std::string& fallback) {
    const std::string value = Environment(variable);
    return !value.empty() && value.front() == '/' ? value : fallback;
}

// Relative entries are dropped one by one; the fallback replaces the list only when no absolute
// entry is left.
std::vector<std::string> Directories(const char* variable, const std::string& fallback) {
    std::vector<std::string> dirs;
    for (const std::string& dir : Split(Environment(variable), ':'))
        if (dir.front() == '/') dirs.push_back(dir);
    return dirs.empty() ? Split(fallback, ':') : dirs;
}

// The value of 'key' in the group '[group]' of a desktop-entry style file, or nothing.
bool ReadKey(const std::string& path, const std::string& group, const std::string& key, std::string& value) {
    std::ifstream in(path);
    std::string line;
    bool inGroup = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') {
            inGroup = line == "[" + group + "]";
            continue;
        }
        if (!inGroup || line.rfind(key, 0) != 0) continue;
        size_t at = key.size();
        while (at < line.size() && line[at] == ' ') ++at;
        // The key matched only as a prefix so far: with "Exec", a line "ExecOther=x" stops here,
        // because "=" must follow the key after optional spaces.
        if (at >= line.size() || line[at] != '=') continue;
        ++at;
        while (at < line.size() && line[at] == ' ') ++at;
        value = line.substr(at);
        return true;
    }
    return false;
}

// The words of an Exec line: double quotes group, a backslash in quotes escapes.
std::vector<std::string> ExecWords(const std::string& exec) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < exec.size()) {
        while (i < exec.size() && exec[i] == ' ') ++i;
        if (i >= exec.size()) break;
        std::string word;
        if (exec[i] == '"') {
            for (++i; i < exec.size() && exec[i] != '"'; ++i) {
                if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
                word.push_back(exec[i]);
            }
            ++i;
        } else {
            while (i < exec.size() && exec[i] != ' ') word.push_back(exec[i++]);
        }
        words.push_back(word);
    }
    return words;
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The desktop file of an id: "a-b.desktop" is also "a/b.desktop" below an applications folder.
std::string FindDesktopFile(const TXdgDirectories& dirs, const std::string& id) {
    // The id becomes part of a path, so one with a slash or ".." is refused and cannot lead out of
    // the applications folders.
    if (id.empty() || id.find('/') != std::string::npos || id.find("..") != std::string::npos) return {};
    std::vector<std::string> roots = {dirs.DataHome};
    roots.insert(roots.end(), dirs.DataDirs.begin(), dirs.DataDirs.end());
    for (const std::string& root : roots) {
        std::string relative = id;
        for (;;) {
            const std::string path = root + "/applications/" + relative;
            if (std::ifstream(path).good()) return path;
            const size_t dash = relative.find('-');
            if (dash == std::string::npos) break;
            // One more dash turns into a slash on each pass, from the left: "a-b-c.desktop" is
            // tried as such, then as "a/b-c.desktop", then as "a/b/c.desktop". All forms are tried
            // in one root before the next root.
            relative[dash] = '/';
        }
    }
    return {};
}

// The mimeapps.list files in the order of precedence.
std::vector<std::string> MimeAppsLists(const TXdgDirectories& dirs) {
    std::vector<std::string> folders = {dirs.ConfigHome};
    folders.insert(folders.end(), dirs.ConfigDirs.begin(), dirs.ConfigDirs.end());
    folders.push_back(dirs.DataHome + "/applications");
    for (const std::string& data : dirs.DataDirs) folders.push_back(data + "/applications");
    std::vector<std::string> lists;
    for (const std::string& folder : folders) {
        // Within a folder the lists of the current desktops come before the general one: with
        // "gnome", gnome-mimeapps.list precedes mimeapps.list.
        for (const std::string& desktop : dirs.Desktops)
            lists.push_back(folder + "/" + desktop + "-mimeapps.list");
        lists.push_back(folder + "/mimeapps.list");
    }
    return lists;
}

} // namespace

TXdgDirectories TXdgDirectories::FromEnvironment() {
    const std::string home = Environment("HOME");
    TXdgDirectories dirs;
    dirs.ConfigHome = Directory("XDG_CONFIG_HOME", home + "/.config");
    dirs.ConfigDirs = Directories("XDG_CONFIG_DIRS", "/etc/xdg");
    dirs.DataHome = Directory("XDG_DATA_HOME", home + "/.local/share");
    dirs.DataDirs = Directories("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    for (std::string desktop : Split(Environment("XDG_CURRENT_DESKTOP"), ':')) {
        // The desktop names are lowered because they become the prefixes of list file names. The
        // cast matters: std::tolower is undefined for a negative char.
        for (char& c : desktop) c = char(std::tolower(static_cast<unsigned char>(c)));
        dirs.Desktops.push_back(desktop);
    }
    return dirs;
}

std::string DesktopEntryProgram(const TXdgDirectories& dirs, const std::string& desktopId,
                                const std::string& searchPath) {
    std::string exec;
    const std::string file = FindDesktopFile(dirs, desktopId);
    if (file.empty() || !ReadKey(file, "Desktop Entry", "Exec", exec)) return {};
    const std::vector<std::string> words = ExecWords(exec);
    size_t first = 0;
    // "env NAME=value ... program" starts the program after the assignments.
    if (!words.empty() && BaseName(words[0]) == "env") {
        // For "env A=1 browser %u" the index stops at 2, on "browser". When nothing but
        // assignments and options follows, it reaches the end and the result is empty.
        for (first = 1;
             first < words.size() && (words[first].find('=') != std::string::npos || words[first][0] == '-');)
            ++first;
    }
    return first < words.size() ? FindProgram(words[first], searchPath) : std::string();
}

std::string DefaultBrowserDesktopId(const TXdgDirectories& dirs, const std::string& searchPath) {
    // Every list is searched for https before any is searched for http, so an https entry in the
    // last list beats an http entry in the first.
    for (const char* type : {"x-scheme-handler/https", "x-scheme-handler/http"}) {
        for (const std::string& list : MimeAppsLists(dirs)) {
            std::string value;
            // A list without the key, or one whose applications all yield no program, does not end
            // the search: the next list is tried.
            if (!ReadKey(list, "Default Applications", type, value)) continue;
            // The first application of the list that is installed.
            for (const std::string& id : Split(value, ';'))
                if (!DesktopEntryProgram(dirs, id, searchPath).empty()) return id;
        }
    }
    return {};
}

std::string DesktopDefaultBrowserProgram(const TXdgDirectories& dirs, const std::string& searchPath) {
    const std::string id = DefaultBrowserDesktopId(dirs, searchPath);
    return id.empty() ? std::string() : DesktopEntryProgram(dirs, id, searchPath);
}

} // namespace halvix
