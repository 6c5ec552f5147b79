// The hive under faults: damaged files are never written and are reported by check;
// a folder that cannot be written still lets the hive be read; several processes may
// bring a new hive into being at once; a foreign database gets no files beside it; a
// damaged hive at the default location is set aside at start, a named one never.
#include "platform/registry/DefaultHiveSession.h"
#include "platform/registry/Hive.h"

#include "platform/registry/HiveSchema.h"
#include "platform/registry/HiveSetAside.h"
#include "platform/registry/Registry.h"
#include "platform/registry/tool/RegistryTool.h"
#include "tests/platform/registry/ToolRun.h"
#include "tests/support/FileBytes.h"
#include "tests/support/core/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace halvix {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

const char* const LauncherKey = "HKLM\\SOFTWARE\\mervik\\Halvix\\TfrmProperties";

void RemoveSideFiles(const std::string& file) {
    for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(file + suffix);
}

bool HasSideFiles(const std::string& file) {
    return fs::exists(file + "-wal") || fs::exists(file + "-shm") || fs::exists(file + "-journal");
}

// The launcher's hive as the program leaves it, folded into one file with no log beside it.
std::string MakeLauncherHive(const std::string& file) {
    {
        TRegistry registry(file);
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        EXPECT_TRUE(registry.OpenKey("SOFTWARE\\mervik\\Halvix\\TfrmProperties", true));
        for (const char* name : {"Left", "Top", "Width", "Height"})
            registry.WriteString(std::string(".frmProperties.") + name, "291");
        registry.WriteString(".frmProperties.cmbClipBoard.Items.Text", "first^N^Ksecond^N^K");
        registry.WriteString(".frmProperties.memSearch.Lines.Text", std::string(300, 'g') + "^N^K");
        registry.Hive().Connection().Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    RemoveSideFiles(file);
    return testsupport::ReadFileBytes(file);
}

// SQLite's own verdict, read without locks or files beside it.
std::string IntegrityOf(const std::string& file) {
    try {
        TSqliteConnection db("file:" + file + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        TSqliteStatement check = db.Prepare("PRAGMA integrity_check");
        return check.Step() ? check.ColumnBytes(0) : "no answer";
    } catch (const ESqliteError& error) {
        return error.Message();
    }
}

// A hive with one bit flipped, chosen by the seed.
std::string FlipOneBit(const std::string& bytes, unsigned seed) {
    std::mt19937 random(seed);
    const std::size_t bit = std::uniform_int_distribution<std::size_t>(0, bytes.size() * 8 - 1)(random);
    std::string flipped = bytes;
    flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
    return flipped;
}

TEST(HiveFaultTest, DamagedHivesAreNeverWrittenAndCheckReportsThem) {
    testsupport::TTempDir dir;
    const std::string file = dir.File("hive.db");
    const std::string whole = MakeLauncherHive(file);
    struct Case {
        std::string Name, Bytes;
    };
    std::vector<Case> cases = {
        {"last 100 bytes cut", whole.substr(0, whole.size() - 100)},
        {"last page cut", whole.substr(0, whole.size() - 4096)},
        {"half cut", whole.substr(0, whole.size() / 2)},
        {"100 bytes left", whole.substr(0, 100)},
        {"1 byte left", whole.substr(0, 1)},
        {"1-byte text file", "x"},
    };
    for (unsigned seed = 1; seed <= 100; ++seed)
        cases.push_back({"bit flip, seed " + std::to_string(seed), FlipOneBit(whole, seed)});

    int damaged = 0;
    for (const Case& c : cases) {
        testsupport::WriteFileBytes(file, c.Bytes);
        RemoveSideFiles(file);
        const bool sound = c.Bytes.size() > 1 && IntegrityOf(file) == "ok";
        const ToolRun set = RunTool({"--hive", file, "set", LauncherKey, ".frmProperties.Left", "5"});
        if (sound && set.Code == 0) continue;
        if (sound) { // a flip in the header or the schema: SQLite reads it, but it is no hive of ours
            EXPECT_EQ(set.Code, 1) << c.Name;
            EXPECT_THAT(set.Err, HasSubstr("not a registry hive")) << c.Name;
            EXPECT_EQ(testsupport::ReadFileBytes(file), c.Bytes)
                << c.Name << ": the foreign file was written";
            continue;
        }
        ++damaged;
        EXPECT_EQ(set.Code, 1) << c.Name;
        EXPECT_THAT(set.Err, HasSubstr("damaged or not a registry hive")) << c.Name;
        EXPECT_EQ(testsupport::ReadFileBytes(file), c.Bytes) << c.Name << ": the damaged file was written";
        EXPECT_FALSE(fs::exists(file + "-wal") && fs::file_size(file + "-wal") > 0) << c.Name;
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--hive", file, "check"}, {"--hive", file, "export", "HKLM"}}) {
            EXPECT_EQ(RunTool(args).Code, 1) << c.Name << " " << args[2];
            EXPECT_EQ(testsupport::ReadFileBytes(file), c.Bytes) << c.Name << ": " << args[2] << " wrote";
        }
    }
    EXPECT_GE(damaged, 10); // the flips must reach the tables, not only free space

    // Only a file of 0 bytes is a new hive.
    testsupport::WriteFileBytes(file, "");
    RemoveSideFiles(file);
    EXPECT_EQ(RunTool({"--hive", file, "set", LauncherKey, "a", "b"}).Code, 0);
    EXPECT_THAT(RunTool({"--hive", file, "check"}).Out, HasSubstr("is sound"));
}

// Rows that SQLite finds in order but that break the hive's own rules.
TEST(HiveFaultTest, CheckFindsBrokenRulesOfTheTables) {
    testsupport::TTempDir dir;
    const std::string file = dir.File("hive.db");
    struct Case {
        const char* Name;
        const char* Sql;
        const char* Problem;
    };
    const Case cases[] = {
        {"orphan key", "UPDATE keys SET parent = 999 WHERE name = CAST('mervik' AS BLOB)",
         "which does not exist"},
        {"key in a loop", "UPDATE keys SET parent = id WHERE name = CAST('Halvix' AS BLOB)",
         "cannot be reached from a root"},
        {"folded name", "UPDATE vals SET fold = X'00' WHERE id = (SELECT min(id) FROM vals)", "folded name"},
        {"value in a root", "UPDATE vals SET key = 3", "holds keys only"},
        {"orphan value", "UPDATE vals SET key = 999", "which does not exist"},
        {"lost root", "UPDATE keys SET parent = 3 WHERE id = 2", "key 2 'HKEY_CURRENT_USER'"},
    };
    for (const Case& c : cases) {
        fs::remove(file);
        RemoveSideFiles(file);
        MakeLauncherHive(file);
        EXPECT_EQ(RunTool({"--hive", file, "check"}).Code, 0) << c.Name;
        {
            TSqliteConnection db(file, SQLITE_OPEN_READWRITE);
            db.Execute(c.Sql);
        }
        const ToolRun check = RunTool({"--hive", file, "check"});
        EXPECT_EQ(check.Code, 1) << c.Name;
        EXPECT_THAT(check.Err, HasSubstr(c.Problem)) << c.Name << ": " << check.Err;
    }
}

// Runs a shell command line; Out holds what it printed to both outputs.
ToolRun RunCommand(const std::string& command) {
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.Out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.Code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// Runs the tool as the user nobody when the tests run as root (root ignores permissions).
ToolRun RunToolUnprivileged(const std::string& args) {
    const char* tool = std::getenv("HALVIX_REGISTRY_TOOL");
    return RunCommand(
        std::string(::geteuid() == 0 ? "setpriv --reuid=nobody --regid=nogroup --clear-groups " : "") + tool +
        " " + args + " 2>&1");
}

// An export to a device is written into it, the device kept, and a failed write, to a file
// or to standard output, is an error (here a copy of /dev/full, made in the test's folder).
TEST(HiveFaultTest, AnExportThatCannotBeWrittenFails) {
    const char* tool = std::getenv("HALVIX_REGISTRY_TOOL");
    if (!tool) GTEST_SKIP() << "HALVIX_REGISTRY_TOOL is not set";
    testsupport::TTempDir dir;
    const std::string full = dir.File("full"), hive = dir.File("hive.db");
    if (::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) GTEST_SKIP() << "device nodes need root";
    MakeLauncherHive(hive);
    const std::string exportCommand = std::string(tool) + " --hive " + hive + " export HKLM";
    const ToolRun toFile = RunCommand(exportCommand + " " + full + " 2>&1");
    EXPECT_EQ(toFile.Code, 1);
    EXPECT_THAT(toFile.Out, HasSubstr("Cannot write " + full + ": No space left on device"));
    const ToolRun toOutput = RunCommand(exportCommand + " 2>&1 >" + full);
    EXPECT_EQ(toOutput.Code, 1);
    EXPECT_THAT(toOutput.Out, HasSubstr("Cannot write the standard output: No space left on device"));
    struct stat info {};
    ASSERT_EQ(::lstat(full.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST(HiveFaultTest, FolderThatCannotBeWrittenStillLetsTheHiveBeRead) {
    if (!std::getenv("HALVIX_REGISTRY_TOOL")) GTEST_SKIP() << "HALVIX_REGISTRY_TOOL is not set";
    if (::geteuid() == 0 && std::system("setpriv --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no setpriv";
    testsupport::TTempDir dir;
    const std::string folder = dir.File("settings");
    const std::string file = folder + "/registry.db";
    struct Case {
        const char* Name;
        bool LogsLeft;      // the last change still in the log, the log and its index beside the file
        bool OwnedByReader; // the reader may write the file itself, though not the folder
    };
    const Case cases[] = {
        {"no logs", false, false},
        {"logs left", true, false},
        {"file of the reader, no logs", false, true},
        {"file of the reader, logs left", true, true},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::create_directory(folder);
        MakeLauncherHive(file);
        {
            TRegistry registry(file);
            registry.SetRootKey(HKEY_LOCAL_MACHINE);
            ASSERT_TRUE(registry.OpenKey("SOFTWARE\\mervik\\Halvix\\TfrmProperties", false));
            registry.WriteString(".frmProperties.Left", "latest");
            if (!c.LogsLeft) registry.Hive().Connection().Execute("PRAGMA wal_checkpoint(TRUNCATE)");
        }
        if (!c.LogsLeft) RemoveSideFiles(file);
        for (const std::string& f : {file, file + "-wal", file + "-shm"}) {
            if (!fs::exists(f)) continue;
            ::chmod(f.c_str(), 0644);
            if (c.OwnedByReader && ::geteuid() == 0) {
                EXPECT_EQ(::chown(f.c_str(), 65534, 65534), 0);
            }
        }
        ::chmod(dir.File("").c_str(), 0755);
        ::chmod(folder.c_str(), 0555);
        const auto before = std::distance(fs::directory_iterator(folder), fs::directory_iterator{});
        const ToolRun list = RunToolUnprivileged("--hive " + file + " list '" + LauncherKey + "'");
        EXPECT_EQ(list.Code, 0) << c.Name << ": " << list.Out;
        EXPECT_THAT(list.Out, HasSubstr("\".frmProperties.Left\"=\"latest\"")) << c.Name;
        // With the logs there and the reader's own, a change goes to the log: nothing new is made.
        const bool canWrite = c.LogsLeft && c.OwnedByReader;
        const ToolRun set = RunToolUnprivileged("--hive " + file + " set '" + LauncherKey + "' x y");
        EXPECT_EQ(set.Code, canWrite ? 0 : 1) << c.Name << ": " << set.Out;
        if (!canWrite) {
            EXPECT_THAT(set.Out, HasSubstr("cannot be written")) << c.Name << ": " << set.Out;
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), before) << c.Name;
        ::chmod(folder.c_str(), 0700);
    }
}

// Four processes set a value each in a hive that does not exist yet, at the same moment.
TEST(HiveFaultTest, SeveralProcessesBringANewHiveIntoBeingTogether) {
    testsupport::TTempDir dir;
    constexpr int rounds = 8, writers = 4;
    for (int round = 0; round < rounds; ++round) {
        const std::string file = dir.File("fresh" + std::to_string(round) + ".db");
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        std::vector<pid_t> children;
        for (int w = 0; w < writers; ++w) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(go[1]);
                char byte;
                if (::read(go[0], &byte, 1) != 0) ::_exit(3); // all start when the pipe closes
                try {
                    TRegistry registry(file);
                    registry.SetRootKey(HKEY_LOCAL_MACHINE);
                    if (!registry.OpenKey("SOFTWARE\\race", true)) ::_exit(2);
                    registry.WriteString("writer" + std::to_string(w), "done");
                    ::_exit(0);
                } catch (const std::exception& error) {
                    std::fprintf(stderr, "writer %d: %s\n", w, error.what());
                    ::_exit(1);
                }
            }
            children.push_back(child);
        }
        ::close(go[0]);
        ::close(go[1]);
        for (pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "round " << round << ", status " << status;
        }
        TRegistry registry(file);
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(registry.OpenKey("SOFTWARE\\race", false)) << "round " << round;
        EXPECT_EQ(registry.GetValueNames().size(), static_cast<std::size_t>(writers)) << "round " << round;
    }
}

TEST(HiveFaultTest, ForeignDatabasesGetNoFilesBesideThem) {
    testsupport::TTempDir dir;
    struct Case {
        const char* Name;
        const char* Sql;
    };
    const Case cases[] = {
        {"logged", "PRAGMA journal_mode = WAL; CREATE TABLE notes(x); INSERT INTO notes VALUES(1);"},
        {"plain", "CREATE TABLE notes(x); INSERT INTO notes VALUES(1);"},
        {"empty but not new", "PRAGMA user_version = 0; VACUUM;"},
    };
    for (const Case& c : cases) {
        const std::string file = dir.File(std::string(c.Name) + ".db");
        {
            TSqliteConnection db(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            db.Execute(c.Sql);
        }
        RemoveSideFiles(file);
        const std::string before = testsupport::ReadFileBytes(file);
        for (const std::vector<std::string>& args : {std::vector<std::string>{"--hive", file, "list", "HKLM"},
                                                     {"--hive", file, "check"},
                                                     {"--hive", file, "set", LauncherKey, "a", "b"}}) {
            const ToolRun run = RunTool(args);
            EXPECT_EQ(run.Code, 1) << c.Name << " " << args[2];
            EXPECT_THAT(run.Err, HasSubstr("not a registry hive")) << c.Name << " " << args[2];
        }
        EXPECT_FALSE(HasSideFiles(file)) << c.Name;
        EXPECT_EQ(testsupport::ReadFileBytes(file), before) << c.Name;
    }
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    void Set(const char* name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name);
        FSaved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment() {
        for (auto it = FSaved.rbegin(); it != FSaved.rend(); ++it) {
            if (it->second)
                ::setenv(it->first, it->second->c_str(), 1);
            else
                ::unsetenv(it->first);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> FSaved;
};

// Points the default hive into home, at the program's own location or at a file the user
// names ($HALVIX_REGISTRY), and writes the bytes there. Returns the file.
std::string PlaceDefaultHive(const testsupport::TTempDir& home, ScopedEnvironment& env, bool named,
                             const std::string& bytes) {
    const std::string file = named ? home.File("mine.db") : home.File("halvix/registry.db");
    env.Set("HALVIX_REGISTRY", named ? std::optional<std::string>(file) : std::nullopt);
    env.Set("XDG_CONFIG_HOME", home.File(""));
    fs::create_directories(fs::path(file).parent_path());
    testsupport::WriteFileBytes(file, bytes);
    return file;
}

TEST(HiveFaultTest, DamagedDefaultHiveIsSetAsideNamedOneNever) {
    testsupport::TTempDir dir;
    const std::string sample = dir.File("sample.db");
    const std::string sound = MakeLauncherHive(sample);
    std::string indexFlip; // a flip that only the full integrity check sees
    for (unsigned seed = 1; indexFlip.empty(); ++seed) {
        testsupport::WriteFileBytes(sample, FlipOneBit(sound, seed));
        TSqliteConnection db("file:" + sample + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        if (db.Prepare("PRAGMA quick_check").Step() &&
            IntegrityOf(sample).find("missing from index") != std::string::npos)
            indexFlip = FlipOneBit(sound, seed);
        ASSERT_LT(seed, 2000u);
    }
    std::mt19937 random(7);
    std::string noise(4096, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    std::string newer = sound;
    newer[63] = 2; // user_version, the schema's version, big-endian at offset 60

    struct Case {
        const char* Name;
        std::string Bytes;
        bool Damaged;
    };
    const Case cases[] = {
        {"random bytes", noise, true},
        {"cut short", sound.substr(0, sound.size() - 100), true},
        {"index row missing", indexFlip, true},
        {"sound", sound, false},
    };
    for (bool named : {false, true}) {
        for (const Case& c : cases) {
            const std::string label = std::string(c.Name) + (named ? ", named" : ", default");
            testsupport::TTempDir home;
            ScopedEnvironment env;
            const std::string file = PlaceDefaultHive(home, env, named, c.Bytes);
            testsupport::WriteFileBytes(file + "-journal", "stale");
            if (!c.Damaged) {
                EXPECT_EQ(SetAsideDamagedDefaultHive(), "") << label;
                EXPECT_EQ(testsupport::ReadFileBytes(file), c.Bytes) << label;
            } else if (named) {
                EXPECT_THROW(SetAsideDamagedDefaultHive(), EHiveDamaged) << label;
                EXPECT_EQ(testsupport::ReadFileBytes(file), c.Bytes) << label;
                EXPECT_TRUE(fs::exists(file + "-journal")) << label;
            } else {
                const std::string moved = SetAsideDamagedDefaultHive();
                EXPECT_THAT(
                    moved, ::testing::MatchesRegex(".*/registry\\.db\\.[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{6}"));
                EXPECT_FALSE(fs::exists(file)) << label;
                EXPECT_EQ(testsupport::ReadFileBytes(moved), c.Bytes) << label;
                EXPECT_EQ(testsupport::ReadFileBytes(moved + "-journal"), "stale") << label;
                EXPECT_FALSE(fs::exists(file + "-journal")) << label;
                TRegistry registry; // the program goes on with a new hive
                registry.SetRootKey(HKEY_LOCAL_MACHINE);
                EXPECT_TRUE(registry.OpenKey("SOFTWARE\\x", true)) << label;
            }
        }
        // A newer version's hive is neither damaged nor ours to move.
        testsupport::TTempDir home;
        ScopedEnvironment env;
        const std::string file = PlaceDefaultHive(home, env, named, newer);
        try {
            SetAsideDamagedDefaultHive();
            ADD_FAILURE() << "a newer hive passed";
        } catch (const EHiveDamaged&) {
            ADD_FAILURE() << "a newer hive was taken for a damaged one";
        } catch (const ERegistryException& error) {
            EXPECT_THAT(error.Message(), HasSubstr("newer version"));
        }
        EXPECT_EQ(testsupport::ReadFileBytes(file), newer);
    }
}

// Arranged ahead, the check waits for the first use of the default hive and is made once;
// at a named file, that first use fails and the file stays as it is.
TEST(HiveFaultTest, DamagedDefaultHiveIsSetAsideAtItsFirstUse) {
    const std::string damaged(4096, 'x');
    for (bool named : {false, true}) {
        testsupport::TTempDir home;
        ScopedEnvironment env;
        const std::string file = PlaceDefaultHive(home, env, named, damaged);
        std::vector<std::string> told;
        TDefaultHiveSession session(SetAsideDamagedDefaultHiveCheck(
            [&told](const std::string& newName) { told.push_back(newName); }));
        EXPECT_EQ(testsupport::ReadFileBytes(file), damaged) << "checked before its use";
        if (named) {
            EXPECT_THROW(THive::Default(), EHiveDamaged);
            EXPECT_EQ(testsupport::ReadFileBytes(file), damaged);
            EXPECT_TRUE(told.empty());
            continue;
        }
        TRegistry registry(THive::Default());
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        EXPECT_TRUE(registry.OpenKey("SOFTWARE\\x", true));
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(testsupport::ReadFileBytes(told[0]), damaged);
        THive::Default();
        EXPECT_EQ(told.size(), 1u) << "checked again";
    }
}

} // namespace
} // namespace halvix
