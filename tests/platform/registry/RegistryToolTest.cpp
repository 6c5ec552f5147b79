// halvix-registry: export and import round trips between hives, all-or-nothing
// imports, the delete commands, and exit codes with their messages.
#include "platform/registry/tool/RegistryTool.h"

#include "platform/registry/Registry.h"
#include "tests/platform/registry/ToolRun.h"
#include "tests/support/FileBytes.h"
#include "tests/support/PrivateHive.h"
#include "tests/support/core/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <sys/stat.h>

namespace halvix {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The tests run the command-line tool in-process or as a whole through a helper that takes its
// arguments and its input text, and check the exit code and both outputs. The effect on the hive
// is then read with a registry accessor or with another run of the tool. Many tests start from one
// prepared tree whose names and data are awkward to write as text. Exit code 0 means success, 1
// that a well-formed command failed, and 2 that the command line itself was wrong. To prove that
// nothing changed, tests compare exports taken before and after.
class RegistryToolTest : public ::testing::Test {
protected:
    testsupport::TTempDir FDir;
    std::string FHive = FDir.File("hive.db");

    // Builds five keys from mervik downwards, counting mervik itself. It returns void so that
    // ASSERT can be used, but a failed ASSERT ends only this method, not the test that called it.
    void Fill() {
        TRegistry registry(FHive);
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(registry.OpenKey("SOFTWARE\\mervik\\Halvix\\TfrmProperties", true));
        registry.WriteString(".frmProperties.Left", "120");
        registry.WriteString(".frmProperties.memSearch.Lines.Text", "Google=http://x/?q=xxyyzz^N^K");
        // The unnamed value holds 11 bytes with a zero byte and a line break inside, so the export
        // must escape both to keep its text format readable line by line.
        registry.WriteString("", std::string("zero\0byte\r\n", 11));
        registry.WriteExpandString("path", "%HOME%");
        registry.WriteInteger("count", -2);
        registry.WriteBinaryData("blob", std::string("\0\xff", 2));
        registry.WriteValue({"multi", REG_MULTI_SZ, std::string("a\0b\0\0", 5)});
        // Quotes, a backslash and a control character in the name: each would break a quoted name
        // in the export if it were written as it is.
        registry.WriteString("\"quoted\\name\"\x01", "v");
        // A key without values still has to appear in an export, or it would be lost on import.
        ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\mervik\\Empty Key", true));
        ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\mervik\\Halvix\\Sub", true));
        // "Zeta" is written before "alpha" so that creation order and alphabetical order differ
        // and tests can tell them apart.
        registry.WriteString("Zeta", "last");
        registry.WriteString("alpha", "first");
    }
};

TEST_F(RegistryToolTest, ExportThenImportGivesTheSameTree) {
    Fill();
    // Short root name and different letter case. The later export asks with the long root name and
    // the stored spelling, and both outputs must be equal, so the text has to show names as stored
    // and not as typed.
    const ToolRun exported = RunTool({"--hive", FHive, "export", "HKLM\\software\\MERVIK"});
    ASSERT_EQ(exported.Code, 0) << exported.Err;

    // There is no such file yet: the import creates the hive.
    const std::string copy = FDir.File("copy.db");
    const ToolRun imported = RunTool({"--hive=" + copy, "import"}, exported.Out);
    ASSERT_EQ(imported.Code, 0) << imported.Err;
    // The five keys are mervik, Halvix, TfrmProperties, Sub and Empty Key.
    EXPECT_EQ(imported.Out, "Imported 5 keys\n");

    const ToolRun again = RunTool({"--hive", copy, "export", "HKEY_LOCAL_MACHINE\\SOFTWARE\\mervik"});
    EXPECT_EQ(again.Out, exported.Out);
    TRegistry original(FHive), restored(copy);
    for (TRegistry* registry : {&original, &restored}) {
        registry->SetRootKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(registry->OpenKey("SOFTWARE\\mervik\\Halvix\\TfrmProperties", false));
    }
    // Compares names, types, data and order in one step, which covers what two equal export texts
    // could both leave out.
    EXPECT_EQ(restored.ReadValues(), original.ReadValues());
    ASSERT_TRUE(restored.OpenKey("\\SOFTWARE\\mervik\\Halvix\\Sub", false));
    EXPECT_THAT(restored.GetValueNames(), ElementsAre("Zeta", "alpha")); // creation order kept
}

TEST_F(RegistryToolTest, ImportMergesOrReplacesValues) {
    Fill();
    // Without --replace the listed entries are merged: "=-" deletes one value, a minus before the
    // key name deletes a key, and values not mentioned, here "Zeta", stay.
    const std::string text = "Halvix Registry Export 1\n"
                             "[HKLM\\SOFTWARE\\mervik\\Halvix\\Sub]\n"
                             "\"alpha\"=-\n"
                             "\"added\"=dword:00000007\n"
                             "[-HKLM\\SOFTWARE\\mervik\\Empty Key]\n";
    // A single dash as the file name stands for the input text.
    ASSERT_EQ(RunTool({"--hive", FHive, "import", "-"}, text).Code, 0);
    TRegistry registry(FHive);
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(registry.KeyExists("SOFTWARE\\mervik\\Empty Key"));
    ASSERT_TRUE(registry.OpenKey("SOFTWARE\\mervik\\Halvix\\Sub", false));
    EXPECT_THAT(registry.GetValueNames(), ElementsAre("Zeta", "added"));

    const std::string file = FDir.File("replace.txt");
    testsupport::WriteFileBytes(
        file, "Halvix Registry Export 1\n[HKLM\\SOFTWARE\\mervik\\Halvix\\Sub]\n\"only\"=\"1\"\n");
    // With --replace the values listed for a key become its only ones, so "Zeta" and "added" go
    // although the text does not mention them.
    ASSERT_EQ(RunTool({"--hive", FHive, "import", "--replace", file}).Code, 0);
    EXPECT_THAT(registry.GetValueNames(), ElementsAre("only"));
}

TEST_F(RegistryToolTest, FailedImportChangesNothing) {
    Fill();
    const std::string before = RunTool({"--hive", FHive, "export", "HKLM"}).Out;
    // The bad name comes last, after a new key and the deletion of the whole mervik tree, so both
    // of these have to be undone.
    const std::string badName = "Halvix Registry Export 1\n"
                                "[HKLM\\SOFTWARE\\New]\n"
                                "\"a\"=\"1\"\n"
                                "[-HKLM\\SOFTWARE\\mervik]\n"
                                "[HKLM\\SOFTWARE\\Other]\n"
                                "\"bad\\x00name\"=\"2\"\n";
    const ToolRun failed = RunTool({"--hive", FHive, "import"}, badName);
    EXPECT_EQ(failed.Code, 1);
    EXPECT_THAT(failed.Err, HasSubstr("line 5: Failed to set data for 'bad"));
    // One more line, the seventh, with a syntax error. That error is reported instead of the bad
    // name in the same key, since reading the text comes before storing that key's values.
    const ToolRun malformed = RunTool({"--hive", FHive, "import"}, badName + "\"x\"=dword:zz\n");
    EXPECT_EQ(malformed.Code, 1);
    EXPECT_EQ(malformed.Err, "halvix-registry: line 7: expected a hexadecimal number\n");
    EXPECT_EQ(RunTool({"--hive", FHive, "export", "HKLM"}).Out, before);
}

TEST_F(RegistryToolTest, CommandsAndTheirErrors) {
    Fill();
    const std::string key = "HKLM\\SOFTWARE\\mervik\\Halvix\\Sub";
    // Subkeys are shown with a backslash at the end. "Empty Key" was created after "Halvix" but is
    // listed first, so keys do not come in creation order as values do.
    EXPECT_EQ(RunTool({"--hive", FHive, "list", "hklm\\software\\mervik"}).Out, "Empty Key\\\nHalvix\\\n");
    EXPECT_EQ(RunTool({"--hive", FHive, "list", key}).Out, "\"Zeta\"=\"last\"\n\"alpha\"=\"first\"\n");
    EXPECT_EQ(RunTool({"--hive", FHive, "set", key, "Zeta", "changed"}).Code, 0);
    EXPECT_EQ(RunTool({"--hive", FHive, "delete-value", key, "ALPHA"}).Code, 0);
    EXPECT_EQ(RunTool({"--hive", FHive, "list", key}).Out, "\"Zeta\"=\"changed\"\n");
    // Removes Sub along with its parent. The first error case below and the one for a missing key
    // depend on this.
    EXPECT_EQ(RunTool({"--hive", FHive, "delete-key", "HKLM\\SOFTWARE\\mervik\\Halvix"}).Code, 0);

    struct Case {
        std::vector<std::string> Args;
        int Code;
        std::string Err;
    };
    // Messages spell out the root name even where the argument used the short form. The cases with
    // code 2 fail on the command line alone, before any key or value matters.
    const Case cases[] = {
        {{"--hive", FHive, "list", key},
         1,
         "Key 'HKEY_LOCAL_MACHINE\\SOFTWARE\\mervik\\Halvix\\Sub' does not exist"},
        {{"--hive", FHive, "delete-value", "HKLM\\SOFTWARE\\mervik", "nope"},
         1,
         "Value 'nope' does not exist in 'HKEY_LOCAL_MACHINE\\SOFTWARE\\mervik'"},
        {{"--hive", FHive, "delete-key", "HKLM"}, 1, "A root key cannot be deleted"},
        {{"--hive", FHive, "export", "HKXX\\a"}, 1, "unknown root key 'HKXX'"},
        {{"--hive", FHive, "import", FDir.File("missing.txt")},
         1,
         "Cannot open file " + FDir.File("missing.txt")},
        {{"--hive", FDir.File("none.db"), "list", "HKLM"},
         1,
         "Registry hive '" + FDir.File("none.db") + "' does not exist"},
        {{"--hive", FHive}, 2, "no command given"},
        {{"--hive", FHive, "frobnicate"}, 2, "unknown command 'frobnicate'"},
        {{"--hive", FHive, "delete-value", key}, 2, "wrong number of arguments for delete-value"},
        {{"--bogus", "list"}, 2, "unknown option '--bogus'"},
        {{"--hive"}, 2, "--hive needs a file name"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunTool(c.Args);
        EXPECT_EQ(run.Code, c.Code) << c.Err;
        // Looks for a part of the error output, so any text that follows the message does not
        // matter.
        EXPECT_THAT(run.Err, HasSubstr("halvix-registry: " + c.Err)) << c.Err;
    }
    EXPECT_THAT(RunTool({"--help"}).Out, HasSubstr("usage: halvix-registry"));
    // Listing a hive that does not exist must not create it as a side effect.
    EXPECT_FALSE(std::filesystem::exists(FDir.File("none.db")));
}

TEST_F(RegistryToolTest, ReadOnlyHiveCanBeListedButNotChanged) {
    Fill();
    ASSERT_EQ(::chmod(FHive.c_str(), 0444), 0);
    const std::string key = "HKLM\\SOFTWARE\\mervik\\Halvix\\Sub";
    EXPECT_EQ(RunTool({"--hive", FHive, "list", key}).Code, 0);
    EXPECT_EQ(RunTool({"--hive", FHive, "export", key}).Code, 0);
    // One command that deletes and one that writes. Both have to fail with a message about the
    // hive, while list and export above still work.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--hive", FHive, "delete-key", key},
          std::vector<std::string>{"--hive", FHive, "set", key, "a", "b"}}) {
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.Code, 1);
        EXPECT_THAT(run.Err, HasSubstr("cannot be written")) << run.Err;
    }
}

// A script's slips: an empty hive name, options after the command, "--".
TEST_F(RegistryToolTest, SlipsOnTheCommandLineChangeNothing) {
    Fill();
    testsupport::PrivateHive named; // the hive an empty --hive must not reach
    const std::string key = "HKLM\\SOFTWARE\\mervik\\Halvix\\Sub";
    // An empty hive name is refused in both spellings. In the last case the option comes after the
    // file argument, where import no longer accepts one; quietly ignoring it would merge where the
    // caller wanted to replace.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--hive=", "set", key, "a", "b"},
                                                 {"--hive", "", "delete-key", key},
                                                 {"--hive", FHive, "import", "--bogus"},
                                                 {"--hive", FHive, "import", "-", "--replace"}}) {
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.Code, 2) << args[1];
    }
    // The file would exist if an empty name had fallen back to this hive and the set command had
    // run.
    EXPECT_FALSE(std::filesystem::exists(named.FileName));

    struct Case {
        std::vector<std::string> Args;
        std::string Name, Data;
    };
    // After the key, arguments of set are taken literally, even "--help". A "--" ends the options
    // before the command or right after it, and only the first one is used up: in the last case
    // the second "--" is the value's name.
    const Case cases[] = {
        {{"--hive", FHive, "set", key, "note", "--help"}, "note", "--help"},
        {{"--hive", FHive, "--", "set", key, "-x", "-"}, "-x", "-"},
        {{"--hive", FHive, "set", "--", key, "--", "--replace"}, "--", "--replace"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunTool(c.Args);
        EXPECT_EQ(run.Code, 0) << c.Data << run.Err;
        // A new accessor for each case reads the value back under the exact name, proving that the
        // dashes were stored and not read as options.
        TRegistry registry(FHive);
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(registry.OpenKey("SOFTWARE\\mervik\\Halvix\\Sub", false));
        EXPECT_EQ(registry.ReadString(c.Name), c.Data);
    }
    const std::string text =
        "Halvix Registry Export 1\n[HKLM\\SOFTWARE\\mervik\\Halvix\\Sub]\n\"only\"=\"1\"\n";
    const std::string file = FDir.File("--replace");
    testsupport::WriteFileBytes(file, text);
    EXPECT_EQ(RunTool({"--hive", FHive, "import", "--replace", "--", file}).Code, 0);
    EXPECT_THAT(RunTool({"--hive", FHive, "list", key}).Out, HasSubstr("\"only\"=\"1\""));

    const ToolRun root = RunTool({"--hive", FHive, "import"}, "Halvix Registry Export 1\n\n[-HKLM]\n");
    EXPECT_EQ(root.Code, 1);
    EXPECT_THAT(root.Err, HasSubstr("line 3: a root key cannot be deleted"));
}

TEST_F(RegistryToolTest, ExportNeverOverwritesTheHive) {
    Fill();
    const std::string key = "HKLM\\SOFTWARE\\mervik";
    ASSERT_EQ(RunTool({"--hive", FHive, "set", key + "\\Halvix\\Sub", "pending", "in the log"}).Code, 0);
    // Makes sure the change just made is still in a log beside the hive. Without that file the
    // loop below would not test an export over a log that holds data.
    ASSERT_TRUE(std::filesystem::exists(FHive + "-wal"));
    // Both links reach the hive under another name, and "./hive.db" below is a third spelling.
    // Comparing path strings is not enough to recognize them: a hard link can only be told by the
    // identity of the file.
    std::filesystem::create_hard_link(FHive, FDir.File("link.db"));
    std::filesystem::create_symlink(FHive, FDir.File("symlink.db"));
    const std::string before = RunTool({"--hive", FHive, "export", key}).Out;
    for (const std::string& target : {FHive, FHive + "-wal", FHive + "-shm", FDir.File("link.db"),
                                      FDir.File("symlink.db"), FDir.File("./hive.db")}) {
        const ToolRun run = RunTool({"--hive", FHive, "export", key, target});
        EXPECT_EQ(run.Code, 1) << target;
        EXPECT_THAT(run.Err, HasSubstr("Cannot write the export to")) << target;
    }
    // Refusing is not enough: the hive and its logs must also be intact afterwards. The second
    // export has to contain the value that was still in the log.
    EXPECT_EQ(RunTool({"--hive", FHive, "check"}).Code, 0);
    EXPECT_EQ(RunTool({"--hive", FHive, "export", key}).Out, before);

    const std::string out = FDir.File("out.reg");
    // An ordinary existing file may be overwritten. Its unusual mode is set first to show that the
    // export keeps the permissions it finds.
    testsupport::WriteFileBytes(out, "old");
    ASSERT_EQ(::chmod(out.c_str(), 0640), 0);
    ASSERT_EQ(RunTool({"--hive", FHive, "export", key, out}).Code, 0);
    EXPECT_EQ(testsupport::ReadFileBytes(out), before);
    struct stat info {};
    ASSERT_EQ(::stat(out.c_str(), &info), 0);
    // The mask leaves just the permission bits, as st_mode also holds the file type.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FDir.File("")),
                            std::filesystem::directory_iterator{}),
              6); // hive, its two logs, two links, the export: no temporary file left
}

// Names the system cannot use, and an import from a folder: a message and exit code 1.
TEST_F(RegistryToolTest, UnusableFilesAreReportedNotCrashedOn) {
    const std::string loop = FDir.File("loop.db");
    // The link points to itself, so every attempt to follow it fails in the system.
    std::filesystem::create_symlink(loop, loop);
    // 5000 characters are more than the system accepts for one name.
    const std::string tooLong = FDir.File(std::string(5000, 'n'));
    struct Case {
        std::vector<std::string> Args;
        std::string Err;
    };
    // The first letter of "file name too long" is left out so that a capital and a small one both
    // match. In the last case the empty name yields the temporary directory itself as the file to
    // import.
    const Case cases[] = {
        {{"--hive", loop, "list"}, "Too many levels of symbolic links"},
        {{"--hive", loop, "set", "HKLM\\a", "b", "c"}, "Too many levels of symbolic links"},
        {{"--hive", tooLong, "list"}, "ile name too long"},
        {{"--hive", tooLong, "import"}, "ile name too long"},
        {{"--hive", FHive, "import", FDir.File("")}, "Is a directory"},
    };
    for (const Case& c : cases) {
        // The input is a valid, empty import, so where import reads it the failure can only come
        // from the hive's name.
        const ToolRun run = RunTool(c.Args, "Halvix Registry Export 1\n");
        EXPECT_EQ(run.Code, 1) << c.Err;
        EXPECT_THAT(run.Err, HasSubstr(c.Err)) << run.Err;
    }
}

// A damaged file (found by the fuzz target) whose index lists keys below their own
// subkeys: the export ends with an error, where it used to walk the loop until the stack
// ran out.
TEST_F(RegistryToolTest, ExportOfKeysInALoopEndsWithAnError) {
    // The tool works on a copy, so opening the hive cannot change the fixture or leave files
    // beside it in the source tree.
    const std::string file = FDir.File("loop.db");
    std::filesystem::copy_file(HALVIX_SOURCE_DIR "/tests/platform/registry/fixtures/keys-in-a-loop.db", file);
    const ToolRun run = RunTool({"--hive", file, "export", "HKCU"});
    EXPECT_EQ(run.Code, 1);
    EXPECT_THAT(run.Err, HasSubstr("its keys form a loop"));
}

TEST_F(RegistryToolTest, KeysDeeperThanTheLimitAreNeverCreated) {
    // Adds one key per level below the root, so the root itself does not count towards the limit.
    std::string deepest = "HKLM";
    for (int level = 1; level <= MaxKeyDepth; ++level) deepest += "\\k";
    // The deepest key allowed is created with all its parents in one command. One level more must
    // fail, both here and through an import, where the message points to the key's line.
    EXPECT_EQ(RunTool({"--hive", FHive, "set", deepest, "v", "at the limit"}).Code, 0);
    const ToolRun tooDeep = RunTool({"--hive", FHive, "set", deepest + "\\k", "v", "x"});
    EXPECT_EQ(tooDeep.Code, 1);
    EXPECT_THAT(tooDeep.Err, HasSubstr("deeper than 512 levels"));
    const ToolRun import =
        RunTool({"--hive", FHive, "import"}, "Halvix Registry Export 1\n[" + deepest + "\\k]\n");
    EXPECT_EQ(import.Code, 1);
    EXPECT_THAT(import.Err, HasSubstr("line 2: Cannot create key"));
    // Whatever may be created must also be exportable: the walk down the longest permitted chain
    // has to reach its last key.
    const ToolRun exported = RunTool({"--hive", FHive, "export", "HKLM"});
    EXPECT_EQ(exported.Code, 0) << exported.Err;
    EXPECT_THAT(exported.Out, HasSubstr("\"v\"=\"at the limit\""));
}

} // namespace
} // namespace halvix
