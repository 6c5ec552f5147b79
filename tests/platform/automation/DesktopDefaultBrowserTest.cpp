// Reading the desktop's default browser from stand-in XDG folders: mimeapps.list files
// and desktop files in a temporary tree, stand-in browser programs in a bin folder.
#include "platform/automation/DesktopDefaultBrowser.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/automation/BrowserChoice.h"
#include "platform/automation/ChildProcess.h"
#include "tests/support/core/TempDir.h"

namespace halvix {
namespace {

// Works out a default browser from a temporary tree of XDG folders in three steps: list files give
// a desktop id, the id's desktop file gives a program, and that program goes into the choice of
// browser. The fixture is built anew for every test, and its FDirs and SearchPath() point the
// functions under test into the tree instead of at the user's own settings. Tests write their
// files first and then ask. The tables change files between calls with the same FDirs, so an
// answer cached from an earlier call would fail them.
class DesktopDefaultBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        FDirs.ConfigHome = FTemp.File("config");
        FDirs.ConfigDirs = {FTemp.File("etc-xdg")};
        FDirs.DataHome = FTemp.File("data");
        FDirs.DataDirs = {FTemp.File("usr-share")};
        // All three programs exist in every test, so a case that expects no program, or a
        // different one, has to get there through its files or settings.
        for (const char* name : {"chromium", "brave-browser", "firefox"}) Program(name);
    }

    std::string Program(const std::string& name) {
        std::filesystem::create_directories(FTemp.File("bin"));
        const std::string path = FTemp.File("bin/") + name;
        // The temporary stream is closed at the end of this statement, so the mode is changed on a
        // finished file.
        std::ofstream(path) << "#!/bin/sh\n";
        ::chmod(path.c_str(), 0755);
        return path;
    }
    // Creates the parent folders first, because an ofstream does not. An existing file is replaced
    // whole, which the loops below rely on to drop the previous case's content.
    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path path = FTemp.File(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // The second group carries its own Exec line. A reader that ignored group headers and took the
    // last Exec would get "other", which is not in the bin folder.
    void DesktopFile(const std::string& relative, const std::string& exec) {
        Write(relative, "[Desktop Entry]\nType=Application\nName=X\nExec=" + exec +
                            "\n\n[Desktop Action new]\nExec=other\n");
    }
    // Holds the bin folder alone, so browsers installed on the machine are not found through it.
    std::string SearchPath() const { return FTemp.File("bin"); }

    testsupport::TTempDir FTemp;
    TXdgDirectories FDirs;
};

TEST_F(DesktopDefaultBrowserTest, ExecLineGivesTheProgram) {
    // A bare name is looked up in the search path, while a full path, quoted or not, is taken
    // without its arguments. For "env BAMF_DESKTOP_FILE_HINT=/x.desktop brave-browser %U", both
    // env and the assignment are passed over to reach brave-browser. A program that is not found
    // gives an empty string, as does an empty Exec.
    const struct {
        std::string Exec, Program;
    } cases[] = {
        {"brave-browser %U", FTemp.File("bin/brave-browser")},
        {FTemp.File("bin/brave-browser --incognito %U"), FTemp.File("bin/brave-browser")},
        {"\"" + FTemp.File("bin/brave-browser") + "\" %U", FTemp.File("bin/brave-browser")},
        {"env BAMF_DESKTOP_FILE_HINT=/x.desktop brave-browser %U", FTemp.File("bin/brave-browser")},
        {"nonesuch %U", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        DesktopFile("data/applications/test.desktop", c.Exec);
        EXPECT_EQ(DesktopEntryProgram(FDirs, "test.desktop", SearchPath()), c.Program) << c.Exec;
    }
    // An id with a dash is also found in a subfolder; ids never leave the folders.
    DesktopFile("usr-share/applications/vendor/web.desktop", "chromium");
    // The dash stands for a folder level here: vendor-web.desktop is found as vendor/web.desktop,
    // in the system data folder.
    EXPECT_EQ(DesktopEntryProgram(FDirs, "vendor-web.desktop", SearchPath()), FTemp.File("bin/chromium"));
    EXPECT_EQ(DesktopEntryProgram(FDirs, "../applications/test.desktop", SearchPath()), "");
}

TEST_F(DesktopDefaultBrowserTest, SettingsAreReadInTheirOrderOfPrecedence) {
    DesktopFile("data/applications/brave-browser.desktop", "brave-browser %U");
    // This entry exists but its program does not, so it counts as not installed. In the list
    // "gone.desktop;chromium.desktop;brave-browser.desktop;" the first id has no desktop file and
    // the second has no program, which leaves brave-browser.desktop.
    DesktopFile("usr-share/applications/chromium.desktop", "/nonexistent/chromium %U");
    DesktopFile("usr-share/applications/firefox.desktop", "firefox %u");
    const std::string https = "[Default Applications]\nx-scheme-handler/https=";
    const struct {
        const char* Case;
        std::vector<std::pair<std::string, std::string>> Files;
        std::vector<std::string> Desktops;
        std::string Id;
    } cases[] = {
        {"nothing set", {}, {}, ""},
        {"user's list",
         {{"config/mimeapps.list", https + "brave-browser.desktop\n"}},
         {},
         "brave-browser.desktop"},
        {"user's list before the system's",
         {{"config/mimeapps.list", https + "firefox.desktop\n"},
          {"etc-xdg/mimeapps.list", https + "brave-browser.desktop\n"}},
         {},
         "firefox.desktop"},
        {"the desktop's own list first",
         {{"config/mimeapps.list", https + "firefox.desktop\n"},
          {"config/gnome-mimeapps.list", https + "brave-browser.desktop\n"}},
         {"ubuntu", "gnome"},
         "brave-browser.desktop"},
        {"the first installed of a list",
         {{"config/mimeapps.list", https + "gone.desktop;chromium.desktop;brave-browser.desktop;\n"}},
         {},
         "brave-browser.desktop"},
        {"http when https is not set",
         {{"data/applications/mimeapps.list",
           "[Default Applications]\nx-scheme-handler/http=firefox.desktop\n"}},
         {},
         "firefox.desktop"},
        {"other groups do not count",
         {{"config/mimeapps.list", "[Added Associations]\nx-scheme-handler/https=firefox.desktop\n"}},
         {},
         ""},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(FTemp.File("config"));
        std::filesystem::remove_all(FTemp.File("etc-xdg"));
        // Only the list is removed from this folder, because brave-browser.desktop beside it is
        // needed by later cases. Neither removal function throws when its target is absent, as in
        // the first round.
        std::filesystem::remove(FTemp.File("data/applications/mimeapps.list"));
        for (const auto& [path, text] : c.Files) Write(path, text);
        // Set in every round, so the "ubuntu", "gnome" case does not make later cases look for a
        // desktop's own list.
        FDirs.Desktops = c.Desktops;
        EXPECT_EQ(DefaultBrowserDesktopId(FDirs, SearchPath()), c.Id) << c.Case;
    }
}

// The desktop's default Chromium-family browser is driven, though another stands first
// in the search order; one that is not Chromium-family leaves the search order alone.
TEST_F(DesktopDefaultBrowserTest, ChromiumFamilyDefaultIsDriven) {
    DesktopFile("data/applications/brave-browser.desktop", "brave-browser %U");
    DesktopFile("data/applications/firefox.desktop", "firefox %u");
    // With brave-browser as the default, both "auto" and an empty setting give brave-browser, but
    // the setting "chromium" gives chromium. An empty Default writes a key with no id after the
    // equals sign, which falls back to the search order just as firefox does.
    const struct {
        std::string Default, Setting, Executable;
    } cases[] = {
        {"brave-browser.desktop", "auto", FTemp.File("bin/brave-browser")},
        {"brave-browser.desktop", "", FTemp.File("bin/brave-browser")},
        {"brave-browser.desktop", "chromium",
         FTemp.File("bin/chromium")}, // a program named in the setting wins
        {"firefox.desktop", "auto", FTemp.File("bin/chromium")},
        {"", "auto", FTemp.File("bin/chromium")},
    };
    for (const auto& c : cases) {
        Write("config/mimeapps.list", "[Default Applications]\nx-scheme-handler/https=" + c.Default + "\n");
        const TBrowserChoice choice =
            ChooseBrowser(c.Setting, SearchPath(), DesktopDefaultBrowserProgram(FDirs, SearchPath()));
        EXPECT_EQ(choice.Kind, TBrowserChoice::bkChromium) << c.Default;
        EXPECT_EQ(choice.Executable, c.Executable) << c.Default << " with " << c.Setting;
    }
}

// What the desktop's own tool writes is what is read: xdg-mime, run against the stand-in
// folders as "xdg-settings set default-web-browser" runs it outside a known desktop, sets
// the default that the reader then finds. (xdg-settings itself takes 14 s here.)
TEST_F(DesktopDefaultBrowserTest, ReadsWhatXdgMimeWrites) {
    const char* path = std::getenv("PATH");
    // Searches the real PATH, since the tool belongs to the machine and is not in the test's bin
    // folder.
    if (FindProgram("xdg-mime", path ? path : "").empty()) GTEST_SKIP() << "xdg-mime is not installed";
    DesktopFile("data/applications/brave-browser.desktop", FTemp.File("bin/brave-browser %U"));
    FDirs.Desktops.clear();
    // The -u options remove the variables by which the tool would recognise a running desktop,
    // matching the empty Desktops on the reader's side. The two XDG variables send its writes into
    // the temporary tree, so the default browser of whoever runs the test is left alone.
    const std::string command = "env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION "
                                "-u GNOME_DESKTOP_SESSION_ID -u DBUS_SESSION_BUS_ADDRESS XDG_CONFIG_HOME='" +
                                FDirs.ConfigHome + "' XDG_DATA_HOME='" + FDirs.DataHome +
                                "' xdg-mime default brave-browser.desktop x-scheme-handler/https";
    // Stops the test if the command fails, because the checks below read what it wrote.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(DefaultBrowserDesktopId(FDirs, SearchPath()), "brave-browser.desktop");
    EXPECT_EQ(DesktopDefaultBrowserProgram(FDirs, SearchPath()), FTemp.File("bin/brave-browser"));
}

} // namespace
} // namespace halvix
