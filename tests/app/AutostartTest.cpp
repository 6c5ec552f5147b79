// Starting with the session: the entry's place (XDG_CONFIG_HOME, else ~/.config), its text
// with the program's path quoted by the desktop entry rules, on and off, and a failure
// that names the file and leaves the old entry whole.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Autostart.h"
#include "platform/core/Exception.h"
#include "tests/support/core/TempDir.h"

namespace halvix {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable (nullptr: unsets it) for the lifetime of the guard.
class TEnvironment {
public:
    // The old value is copied into a string because setenv may invalidate the pointer getenv
    // returned. An empty FOld means the variable was unset, which the destructor restores as
    // unset, not as an empty value.
    TEnvironment(const char* name, const char* value) : FName(name) {
        if (const char* old = std::getenv(name)) FOld = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~TEnvironment() { FOld ? setenv(FName, FOld->c_str(), 1) : unsetenv(FName); }

private:
    // Only the pointer is kept, so the name must outlive the guard; the tests pass string
    // literals.
    const char* FName;
    std::optional<std::string> FOld;
};

// A file that cannot be opened reads as an empty string, not as an error.
std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AutostartTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so the owner has full rights to the root
    // again when FTemp goes. It resets the root alone, not the folders below it.
    ~AutostartTest() override { fs::permissions(FRoot, fs::perms::owner_all); }
    testsupport::TTempDir FTemp;
    // Declared after FTemp because its initializer reads it.
    fs::path FRoot = FTemp.Path();
};

TEST_F(AutostartTest, ThePlaceFollowsTheBaseDirectoryRules) {
    struct TCase {
        const char* Config;
        const char* Home;
        const char* Path;
    } cases[] = {
        {"/cfg", "/home/u", "/cfg/autostart/org.mervik.Halvix.desktop"},
        {nullptr, "/home/u", "/home/u/.config/autostart/org.mervik.Halvix.desktop"},
        {"", "/home/u", "/home/u/.config/autostart/org.mervik.Halvix.desktop"},
        {"relative/cfg", "/home/u", "/home/u/.config/autostart/org.mervik.Halvix.desktop"},
    };
    for (const TCase& c : cases) {
        // Both guards end with each round, so no case sees the variables of the one before.
        TEnvironment config("XDG_CONFIG_HOME", c.Config), home("HOME", c.Home);
        EXPECT_EQ(AutostartPath(), c.Path) << (c.Config ? c.Config : "(unset)");
    }
    TEnvironment config("XDG_CONFIG_HOME", nullptr), home("HOME", nullptr);
    EXPECT_THROW(AutostartPath(), Exception);
}

TEST_F(AutostartTest, ExecQuotesThePathByTheDesktopEntryRules) {
    struct TCase {
        const char* Path;
        // Two layers of escaping add up here. Inside quotes, a backslash goes before each dollar
        // sign, backtick, double quote and backslash; the file's string rules then double every
        // backslash. One backslash in the path thus becomes two, then four, and $ becomes two
        // backslashes and $. A percent sign is doubled without needing quotes, while a space, ; or
        // & needs only the quotes.
        const char* Exec; // as written in the file
    } cases[] = {
        {"/usr/bin/halvix", "/usr/bin/halvix"},
        {"/opt/my apps/halvix", "\"/opt/my apps/halvix\""},
        {"/opt/100%/halvix", "/opt/100%%/halvix"},
        {"/opt/$x`y\"/halvix", "\"/opt/\\\\$x\\\\`y\\\\\"/halvix\""},
        {"/opt/back\\slash/halvix", "\"/opt/back\\\\\\\\slash/halvix\""},
        {"/opt/a;b&c/halvix", "\"/opt/a;b&c/halvix\""},
    };
    for (const TCase& c : cases) EXPECT_EQ(DesktopExecValue(c.Path), c.Exec) << c.Path;
}

TEST_F(AutostartTest, OnWritesTheEntryAndOffRemovesIt) {
    // The temporary path lives until the end of this statement, which is enough because setenv
    // copies the value.
    TEnvironment config("XDG_CONFIG_HOME", (FRoot / "config").c_str());
    fs::path entry = FRoot / "config/autostart/org.mervik.Halvix.desktop";

    SetAutostart(true, "/opt/my apps/halvix");
    EXPECT_EQ(Read(entry), AutostartEntry("/opt/my apps/halvix"));
    std::string text = Read(entry);
    // The newlines at both ends pin the whole line: Exec carries the quoted form, TryExec the
    // plain path.
    EXPECT_NE(text.find("\nExec=\"/opt/my apps/halvix\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nTryExec=/opt/my apps/halvix\n"), std::string::npos) << text;
    // With position 0, rfind can match only at the very start, so this is a prefix test.
    EXPECT_EQ(text.rfind("[Desktop Entry]\nType=Application\n", 0), 0u);
    EXPECT_EQ(fs::status(FRoot / "config").permissions() & fs::perms::all, fs::perms::owner_all)
        << "a folder it makes is the user's alone";

    SetAutostart(true, "/usr/bin/halvix"); // again: replaced, not appended
    EXPECT_EQ(Read(entry), AutostartEntry("/usr/bin/halvix"));
    EXPECT_EQ(std::distance(fs::directory_iterator(entry.parent_path()), fs::directory_iterator()), 1)
        << "nothing left beside it";

    SetAutostart(false, "/usr/bin/halvix");
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_NO_THROW(SetAutostart(false, "/usr/bin/halvix")) << "already off";

    // An entry of the name older versions wrote would start a second Halvix: on and off
    // both remove it.
    fs::path old = FRoot / "config/autostart/halvix.desktop";
    // The order matters: the first round leaves the new entry in place, so the second has both
    // files to remove.
    for (bool on : {true, false}) {
        std::ofstream(old) << "[Desktop Entry]\n";
        SetAutostart(on, "/usr/bin/halvix");
        EXPECT_FALSE(fs::exists(old)) << on;
        EXPECT_EQ(fs::exists(entry), on);
    }
}

TEST_F(AutostartTest, AFailureNamesTheFileAndKeepsTheOldEntry) {
    TEnvironment config("XDG_CONFIG_HOME", FRoot.c_str());
    // A plain file in the folder's place makes both calls fail even for the superuser, whom
    // permission bits would not stop.
    std::ofstream(FRoot / "autostart") << "a file where the folder belongs";
    for (bool on : {true, false}) {
        try {
            SetAutostart(on, "/usr/bin/halvix");
            ADD_FAILURE() << "written below a file";
        } catch (const Exception& e) {
            EXPECT_NE(std::string(e.what()).find((FRoot / "autostart/org.mervik.Halvix.desktop").string()),
                      std::string::npos)
                << e.what();
        }
    }
    fs::remove(FRoot / "autostart");

    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    SetAutostart(true, "/usr/bin/halvix");
    // Without the write bit no name can be added to or removed from the folder, yet the entry in
    // it can still be read below. Writing straight into the existing file would not need that bit,
    // so the failure expected next depends on the new text going through another name in the
    // folder.
    fs::permissions(FRoot / "autostart", fs::perms::owner_read | fs::perms::owner_exec);
    try {
        SetAutostart(true, "/opt/other/halvix");
        ADD_FAILURE() << "written into a read-only folder";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find((FRoot / "autostart/org.mervik.Halvix.desktop").string()),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(Read(FRoot / "autostart/org.mervik.Halvix.desktop"), AutostartEntry("/usr/bin/halvix"));
    EXPECT_THROW(SetAutostart(false, "/usr/bin/halvix"), Exception);
    // The fixture's destructor does not reach this subfolder, so its rights are given back here.
    fs::permissions(FRoot / "autostart", fs::perms::owner_all);
}

} // namespace
} // namespace halvix
