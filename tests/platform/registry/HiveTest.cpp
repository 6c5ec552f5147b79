// The hive file: where it lies by default, how it is created, and that damaged
// or foreign files give a clear error and stay as they were.
#include "platform/registry/Hive.h"
#include "platform/registry/DefaultHiveSession.h"

#include "platform/registry/HiveSchema.h"
#include "platform/registry/Registry.h"
#include "platform/registry/SqliteEngine.h"
#include "tests/support/FileBytes.h"
#include "tests/support/core/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace halvix {
namespace {

using ::testing::HasSubstr;

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    // The old value is copied into a string before Apply runs, because setenv or unsetenv may
    // invalidate the pointer that getenv returned. The name is kept only as a pointer, so it must
    // outlive this object; string literals do.
    void Set(const char* name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name);
        FSaved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        Apply(name, value);
    }
    ~ScopedEnvironment() {
        // Undoing in reverse order matters when one name was set twice: the value saved first is
        // then applied last, so the variable ends as it was before the test.
        for (auto it = FSaved.rbegin(); it != FSaved.rend(); ++it) Apply(it->first, it->second);
    }

private:
    // No value removes the variable, while an empty string sets it to empty. The two are different
    // states, and the default file name is tested with both.
    static void Apply(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> FSaved;
};

TEST(HiveTest, DefaultFileFollowsTheEnvironment) {
    struct Case {
        std::optional<std::string> Registry, ConfigHome, Home;
        std::string Expected;
    };
    // HALVIX_REGISTRY wins over the other two, but an empty value counts as unset. A relative
    // XDG_CONFIG_HOME is ignored, so "relative/cfg" with home "/home/u" gives
    // "/home/u/.config/halvix/registry.db".
    const Case cases[] = {
        {"/tmp/x/hive.db", "/cfg", "/home/u", "/tmp/x/hive.db"},
        {"", "/cfg", "/home/u", "/cfg/halvix/registry.db"},
        {std::nullopt, "/cfg", "/home/u", "/cfg/halvix/registry.db"},
        {std::nullopt, "relative/cfg", "/home/u", "/home/u/.config/halvix/registry.db"},
        {std::nullopt, std::nullopt, "/home/u", "/home/u/.config/halvix/registry.db"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so the variables are put back after each case and none leaks
        // into the next.
        ScopedEnvironment env;
        env.Set("HALVIX_REGISTRY", c.Registry);
        env.Set("XDG_CONFIG_HOME", c.ConfigHome);
        env.Set("HOME", c.Home);
        EXPECT_EQ(THive::DefaultFileName(), c.Expected);
    }
}

// Within a session the default hive is kept between uses until it is let go; then its
// connection closes and, with no other connection open, the SQLite library leaves the
// process. The next use opens the file again; without a session no use keeps it.
TEST(HiveTest, ReleasedDefaultHiveUnloadsTheEngine) {
    testsupport::TTempDir dir;
    ScopedEnvironment env;
    env.Set("HALVIX_REGISTRY", dir.File("hive.db"));
    // Whether the engine is loaded is a state of the whole process, so the later checks mean
    // something only when nothing holds it at the start.
    ASSERT_FALSE(TSqliteEngine::Loaded()) << "a connection of another test is still open";
    {
        TDefaultHiveSession session;
        {
            // The inner block ends the registry before Release is called, so that the session's
            // hold on the hive is the last one.
            TRegistry registry(THive::Default());
            ASSERT_TRUE(registry.OpenKey("Software\\Test", true));
            registry.WriteString("Name", "kept");
        }
        EXPECT_TRUE(TSqliteEngine::Loaded());
        EXPECT_EQ(THive::Default(), THive::Default());

        session.Release();
        EXPECT_FALSE(TSqliteEngine::Loaded());
        {
            // The key is opened without creating it, so success shows that the reopened file still
            // has what was written before the release.
            TRegistry registry(THive::Default());
            ASSERT_TRUE(registry.OpenKey("Software\\Test", false));
            EXPECT_EQ(registry.ReadString("Name"), "kept");
        }
        EXPECT_TRUE(TSqliteEngine::Loaded());
    }
    EXPECT_FALSE(TSqliteEngine::Loaded());
    // Outside the session two calls give different hives. Both results are gone at the end of the
    // statement, so the engine is unloaded again on the next line.
    EXPECT_NE(THive::Default(), THive::Default());
    EXPECT_FALSE(TSqliteEngine::Loaded());
}

TEST(HiveTest, NewHiveIsPrivateToTheUser) {
    testsupport::TTempDir dir;
    ScopedEnvironment env;
    // This variable takes precedence over XDG_CONFIG_HOME, so a value inherited from the caller's
    // environment would send the test to another file.
    env.Set("HALVIX_REGISTRY", std::nullopt);
    env.Set("XDG_CONFIG_HOME", dir.File("config"));
    TRegistry registry; // the default hive, in folders that do not exist yet
    EXPECT_EQ(registry.Hive().FileName(), dir.File("config/halvix/registry.db"));
    ASSERT_TRUE(registry.OpenKey("Software\\x", true));
    registry.WriteString("secret", "value");

    struct stat info {};
    ASSERT_EQ(::stat(registry.Hive().FileName().c_str(), &info), 0);
    // The mask drops the file type bits that stat also puts in st_mode, leaving the permissions:
    // read and write for the owner, nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(dir.File("config/halvix").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// Makes a SQLite file with the given statements run on it.
void MakeDatabase(const std::string& file, const std::string& sql) {
    // The connection is local, so it is gone on return, before the caller takes its copy of the
    // file's bytes.
    TSqliteConnection db(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    db.Execute(sql);
}

TEST(HiveTest, DamagedOrForeignFilesAreRefusedAndLeftAlone) {
    testsupport::TTempDir dir;
    // Put in front of a case's statements, this gets the file past the application id check, so
    // the refusal has to come from the version or the tables.
    const std::string appId = "PRAGMA application_id = " + std::to_string(HiveApplicationId) + ";";
    struct Case {
        const char* Name;
        std::function<void(const std::string&)> Make;
        const char* Message;
    };
    const Case cases[] = {
        {"text", [](const std::string& f) { testsupport::WriteFileBytes(f, "[HKEY_LOCAL_MACHINE]\n"); },
         "is damaged or not a registry hive"},
        {"zeros", [](const std::string& f) { testsupport::WriteFileBytes(f, std::string(4096, '\0')); },
         "is damaged or not a registry hive"},
        {"other database", [](const std::string& f) { MakeDatabase(f, "CREATE TABLE notes(x);"); },
         "is not a registry hive"},
        {"our id, other tables",
         [&](const std::string& f) {
             // Both the id and version 1 are acceptable here, so the refusal rests on the tables
             // alone.
             MakeDatabase(f, appId + "PRAGMA user_version = 1; CREATE TABLE keys(x);");
         },
         "is not a registry hive"},
        {"our id, no version", [&](const std::string& f) { MakeDatabase(f, appId + "CREATE TABLE t(x);"); },
         "is not a registry hive"},
        {"newer version",
         [&](const std::string& f) {
             // The table is not a hive's either, yet the expected message speaks of the version: a
             // newer layout must be reported as newer, not as foreign.
             MakeDatabase(f, appId + "PRAGMA user_version = 2; CREATE TABLE t(x);");
         },
         "was written by a newer version"},
    };
    for (const Case& c : cases) {
        const std::string file = dir.File(std::string(c.Name) + ".db");
        c.Make(file);
        // Taken before the registry touches the file, so even a changed byte in the database
        // header shows up in the comparison below.
        const std::string before = testsupport::ReadFileBytes(file);
        // The test does not fix which of the three calls throws. ADD_FAILURE, unlike FAIL, does
        // not return, so the remaining cases still run.
        try {
            TRegistry registry(file);
            registry.OpenKey("Software", true);
            registry.WriteString("v", "x");
            ADD_FAILURE() << c.Name << ": no error";
        } catch (const ERegistryException& error) {
            // The message must give both the reason and the file. "is not a registry hive" is not
            // a substring of "is damaged or not a registry hive", so the two reasons cannot pass
            // for each other.
            EXPECT_THAT(error.Message(), HasSubstr(c.Message)) << c.Name;
            EXPECT_THAT(error.Message(), HasSubstr(file)) << c.Name;
        }
        EXPECT_EQ(testsupport::ReadFileBytes(file), before) << c.Name;
    }
}

// A hive cut short: whatever part fails to read, the error is a registry error.
TEST(HiveTest, TruncatedHiveGivesAnError) {
    testsupport::TTempDir dir;
    const std::string file = dir.File("hive.db");
    {
        TRegistry registry(file);
        ASSERT_TRUE(registry.OpenKey("Software\\x", true));
        // 200 values of 100 bytes are 20,000 bytes of data alone, well beyond the 8192 bytes kept
        // below, so the cut is sure to lose some.
        for (int i = 0; i < 200; ++i)
            registry.WriteString("value" + std::to_string(i), std::string(100, 'x'));
        registry.Hive().Connection().Execute("PRAGMA wal_checkpoint(TRUNCATE)"); // all of it in the file
    }
    // A leftover log could supply pages that the cut removes. This remove returns false for a
    // missing file instead of throwing, so it does not matter whether closing already deleted
    // them.
    std::filesystem::remove(file + "-wal");
    std::filesystem::remove(file + "-shm");
    const std::string whole = testsupport::ReadFileBytes(file);
    // Guards the test itself: with a file of 8192 bytes or less, the cut would remove nothing.
    ASSERT_GT(whole.size(), 8192u);
    testsupport::WriteFileBytes(file, whole.substr(0, 8192));
    // Opening may still succeed if the pages it needs lie before the cut, so the block goes on to
    // read all values and then the one written last.
    EXPECT_THROW(
        {
            TRegistry registry(file);
            registry.OpenKey("Software\\x", false);
            registry.ReadValues();
            registry.ReadString("value199");
        },
        ERegistryException);
}

TEST(HiveTest, DirectoryIsNoHive) {
    testsupport::TTempDir dir;
    try {
        // The constructor alone must refuse the directory; no key is opened.
        TRegistry registry(dir.File(""));
        FAIL() << "no error";
    } catch (const ERegistryException& error) {
        EXPECT_THAT(error.Message(), HasSubstr("not a regular file"));
    }
}

} // namespace
} // namespace halvix
