// Choosing the browser server from HALVIX_BROWSER and the programs in PATH.
#include "platform/automation/BrowserChoice.h"

#include <fstream>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/support/core/TempDir.h"

namespace halvix {
namespace {

// Checks how ChooseBrowser turns a setting and a search path into a server kind and an executable,
// and where DefaultProfileDirectory puts the browser profile. The programs are small scripts in a
// temporary directory, so no installed browser takes part; the profile test changes XDG_DATA_HOME
// for the process and puts it back.
TEST(BrowserChoiceTest, SettingAndPathPickTheServer) {
    testsupport::TTempDir bin, empty;
    for (const char* name : {"chromium", "google-chrome", "vivaldi"})
        std::ofstream(bin.File(name)) << "#!/bin/sh\n";
    ::chmod((bin.File("google-chrome")).c_str(), 0755);
    ::chmod((bin.File("vivaldi")).c_str(), 0755); // chromium stays not executable
    // The empty directory comes first, so the search has to go on past a directory without a
    // match.
    const std::string path = empty.Path() + ":" + bin.Path();
    // The file chromium is passed over as not executable, so the automatic cases take
    // google-chrome; a full path to a program needs no search path.
    const struct {
        std::string Setting, SearchPath;
        TBrowserChoice::TKind Kind;
        std::string Executable;
    } cases[] = {
        {"", path, TBrowserChoice::bkChromium, bin.File("google-chrome")},
        {"auto", path, TBrowserChoice::bkChromium, bin.File("google-chrome")},
        {"AUTO", empty.Path(), TBrowserChoice::bkDefaultBrowser, ""},
        {"", "", TBrowserChoice::bkDefaultBrowser, ""},
        {"xdg-open", path, TBrowserChoice::bkDefaultBrowser, ""},
        {"vivaldi", path, TBrowserChoice::bkChromium, bin.File("vivaldi")},
        {bin.File("vivaldi"), "", TBrowserChoice::bkChromium, bin.File("vivaldi")},
    };
    for (const auto& c : cases) {
        const TBrowserChoice choice = ChooseBrowser(c.Setting, c.SearchPath);
        EXPECT_EQ(choice.Kind, c.Kind) << c.Setting << " in " << c.SearchPath;
        EXPECT_EQ(choice.Executable, c.Executable) << c.Setting << " in " << c.SearchPath;
    }
    // A program named outright has no fallback: the file chromium exists but cannot be executed,
    // and that counts as not installed.
    for (const std::string& missing :
         {std::string("chromium"), bin.File("chromium"), std::string("nonesuch")}) {
        try {
            ChooseBrowser(missing, path);
            ADD_FAILURE() << "no error for " << missing;
        } catch (const EOleException& e) {
            EXPECT_EQ(std::string(e.what()),
                      "HALVIX_BROWSER is \"" + missing + "\", which is not an installed program");
        }
    }
}

TEST(BrowserChoiceTest, ProfileLivesInTheUsersDataDirectory) {
    const char* data = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate the pointer from getenv; afterwards data only
    // tells whether the variable was set.
    const std::string saved = data ? data : "";
    ::setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(DefaultProfileDirectory(), "/srv/data/halvix/browser-profile");
    ::setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    if (const char* home = std::getenv("HOME")) {
        EXPECT_EQ(DefaultProfileDirectory(), std::string(home) + "/.local/share/halvix/browser-profile");
    }
    if (data)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace halvix
