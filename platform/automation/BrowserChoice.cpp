// Choosing and creating the browser server from the environment.
#include "platform/automation/BrowserChoice.h"

#include <cstdlib>
#include <pwd.h>
#include <strings.h>
#include <unistd.h>

#include "platform/automation/ChildProcess.h"
#include "platform/automation/ChromiumBrowser.h"
#include "platform/automation/DefaultBrowser.h"
#include "platform/automation/DesktopDefaultBrowser.h"

namespace halvix {

namespace {

// Turns environment settings into a ready browser server. The creating function reads the
// variables and, for an automatic setting, asks for the desktop's default program; the choosing
// function then works only on the values passed to it and on what is installed. Its result is
// either the desktop's default browser or the path of a program to drive, and only the second
// needs a profile directory and the headless setting. An unset variable reads as an empty string,
// so unset and empty mean the same throughout.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string HomeDirectory() {
    std::string home = Environment("HOME");
    if (home.empty()) {
        // The record belongs to the C library and may be overwritten by a later lookup, so the
        // directory is copied into the string at once.
        if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) home = user->pw_dir;
    }
    if (home.empty())
        throw EOleException("Cannot find the home directory for the browser profile", "Chromium");
    return home;
}

} // namespace

const std::vector<std::string>& ChromiumFamilyNames() {
    // The order is the order of preference: with both chromium and vivaldi installed, the
    // automatic choice takes chromium.
    static const std::vector<std::string> names = {"chromium",
                                                   "chromium-browser",
                                                   "google-chrome-stable",
                                                   "google-chrome",
                                                   "brave-browser",
                                                   "brave-browser-stable",
                                                   "microsoft-edge-stable",
                                                   "microsoft-edge",
                                                   "vivaldi-stable",
                                                   "vivaldi"};
    return names;
}

bool IsChromiumFamily(const std::string& program) {
    // Only the part after the last slash is compared, and exactly: "/usr/bin/chromium" matches,
    // "Chromium" does not.
    const size_t slash = program.rfind('/');
    const std::string name = slash == std::string::npos ? program : program.substr(slash + 1);
    for (const std::string& family : ChromiumFamilyNames())
        if (name == family) return true;
    return false;
}

TBrowserChoice ChooseBrowser(const std::string& setting, const std::string& searchPath,
                             const std::string& desktopDefault) {
    if (setting.empty() || strcasecmp(setting.c_str(), "auto") == 0) {
        // The browser the user chose for the desktop, when it can be driven, comes first.
        if (IsChromiumFamily(desktopDefault)) {
            // A default browser of the right family that is not found in the search path does not
            // end the search; the list below is still tried.
            if (std::string path = FindProgram(desktopDefault, searchPath); !path.empty())
                return {TBrowserChoice::bkChromium, path};
        }
        for (const std::string& name : ChromiumFamilyNames())
            if (std::string path = FindProgram(name, searchPath); !path.empty())
                return {TBrowserChoice::bkChromium, path};
        return {TBrowserChoice::bkDefaultBrowser, {}};
    }
    if (strcasecmp(setting.c_str(), "xdg-open") == 0) return {TBrowserChoice::bkDefaultBrowser, {}};
    // A program named outright is not held against the family list, so a differently named build
    // can be used; it only has to be found.
    std::string path = FindProgram(setting, searchPath);
    if (path.empty())
        throw EOleException("HALVIX_BROWSER is \"" + setting + "\", which is not an installed program",
                            "Halvix");
    return {TBrowserChoice::bkChromium, path};
}

std::string DefaultProfileDirectory() {
    std::string data = Environment("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored like an unset one, so the profile does not depend on the
    // current directory. The test for empty must come first, since front() needs a character.
    if (data.empty() || data.front() != '/') data = HomeDirectory() + "/.local/share";
    return data + "/halvix/browser-profile";
}

IDispatchRef CreateBrowserServer() {
    const std::string setting = Environment("HALVIX_BROWSER");
    const std::string searchPath = Environment("PATH");
    // The same test as in ChooseBrowser, so the desktop is asked only when its answer will be
    // used; the two must change together.
    const bool automatic = setting.empty() || strcasecmp(setting.c_str(), "auto") == 0;
    const std::string desktopDefault =
        automatic ? DesktopDefaultBrowserProgram(TXdgDirectories::FromEnvironment(), searchPath)
                  : std::string();
    const TBrowserChoice choice = ChooseBrowser(setting, searchPath, desktopDefault);
    if (choice.Kind == TBrowserChoice::bkDefaultBrowser) return std::make_shared<TDefaultBrowser>();
    TChromiumOptions options;
    options.Executable = choice.Executable;
    options.ProfileDirectory = DefaultProfileDirectory();
    const std::string headless = Environment("HALVIX_BROWSER_HEADLESS");
    // Any value but "0" and the empty string turns this on, so "false" does too.
    options.Headless = !headless.empty() && headless != "0";
    return std::make_shared<TChromiumBrowser>(std::move(options));
}

} // namespace halvix
