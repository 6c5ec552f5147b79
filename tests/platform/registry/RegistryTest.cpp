// TRegistry: typed values, names without regard to case, creation order, the
// key tree, the atomic replacement of a key's values and a hive that may not be written.
#include "platform/registry/Registry.h"

#include "platform/core/StringList.h"
#include "tests/support/FileBytes.h"
#include "tests/support/core/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

namespace halvix {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tests drive the registry accessor against real hive files and judge it by what can be read
// back and by the exact text of its exceptions. Each fixture object has its own temporary
// directory. A test usually writes through one accessor and then reads through it or through a
// second one on the same file, so that stored state is checked as well as the writer's own view. A
// helper turns exceptions into strings, which lets success and failure be compared in the same
// way. Statements within a test build on each other: later expectations rely on keys and values
// that earlier lines left behind.
class RegistryTest : public ::testing::Test {
protected:
    // Has to stay above FHiveFile: members are initialized in order of declaration, and the path
    // below is built by calling this object.
    testsupport::TTempDir FDir;
    std::string FHiveFile = FDir.File("hive.db");

    // An accessor on HKEY_LOCAL_MACHINE with the key opened (and created).
    TRegistry OpenAt(const std::string& key) {
        TRegistry registry(FHiveFile);
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        // EXPECT and not ASSERT, because ASSERT macros return void and this function returns a
        // value. A failed open is therefore recorded while the test goes on with the accessor it
        // gets.
        EXPECT_TRUE(registry.OpenKey(key, true));
        return registry;
    }
};

// Runs the action and gives back the message of an ERegistryException, or "no error" when nothing
// was thrown. The fixed text makes a call that wrongly succeeds show up as a mismatch, and also
// lets a test demand success. Exceptions of other types are not caught here and fail the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ERegistryException& error) {
        return error.Message();
    }
    return "no error";
}

TEST_F(RegistryTest, EachTypeReadsBackWhatWasWritten) {
    TRegistry registry = OpenAt("Software\\Types");
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end at once. It counts 4 bytes, then 6 for " text " with its spaces, then 2 for the accented
    // letter: 12, the size expected further down.
    const std::string bytes("\0\x01\xff\x7f text \xc3\xa9", 12);
    registry.WriteString("empty", "");
    registry.WriteString("text", "Halvix - Properties ^N^K \xc3\xa9");
    registry.WriteExpandString("expand", "%HOME%\\bin");
    registry.WriteBinaryData("binary", bytes);
    registry.WriteBinaryData("nobytes", "");
    // All five numbers go to the same value name, so each write replaces the one before. INT_MAX
    // comes last and is what the second accessor has to find.
    for (std::int32_t n : {0, 1, -1, INT_MIN, INT_MAX}) {
        registry.WriteInteger("int", n);
        EXPECT_EQ(registry.ReadInteger("int"), n);
    }

    // The leading backslash and the different letter case must still lead to the key made above.
    // OpenAt creates what is missing, so a mismatch would not fail here but give an empty key, and
    // the reads below would fail.
    TRegistry again = OpenAt("\\SOFTWARE\\types"); // a fresh connection reads the file
    EXPECT_EQ(again.ReadString("empty"), "");
    EXPECT_EQ(again.ReadString("text"), "Halvix - Properties ^N^K \xc3\xa9");
    EXPECT_EQ(again.ReadString("expand"), "%HOME%\\bin"); // variables are not expanded
    EXPECT_EQ(again.ReadBinaryData("binary"), bytes);
    EXPECT_EQ(again.ReadBinaryData("nobytes"), "");
    EXPECT_EQ(again.ReadInteger("int"), INT_MAX);

    // Asking for the type or the size of a missing value does not throw, unlike reading it: the
    // answers are rdUnknown and -1.
    const std::vector<std::pair<std::string, TRegDataType>> types{{"text", TRegDataType::rdString},
                                                                  {"expand", TRegDataType::rdExpandString},
                                                                  {"int", TRegDataType::rdInteger},
                                                                  {"binary", TRegDataType::rdBinary},
                                                                  {"missing", TRegDataType::rdUnknown}};
    for (const auto& [name, type] : types) EXPECT_EQ(again.GetDataType(name), type) << name;
    EXPECT_EQ(again.GetDataSize("int"), 4);
    EXPECT_EQ(again.GetDataSize("binary"), 12);
    EXPECT_EQ(again.GetDataSize("missing"), -1);
    // Integers are stored low byte first: INT_MAX is 0x7fffffff, so the bytes are ff ff ff 7f.
    EXPECT_EQ(again.ReadValue("int"), (TRegValue{"int", REG_DWORD, std::string("\xff\xff\xff\x7f", 4)}));
}

// What each typed read makes of each kind of stored data.
TEST_F(RegistryTest, TypedReadsCheckTheStoredType) {
    // WriteValue takes the type and the raw bytes as given, so the test can store shapes a typed
    // write would not produce, such as a REG_DWORD of two bytes or text with a zero byte inside.
    TRegistry registry = OpenAt("Software\\Stored");
    registry.WriteValue({"sz", REG_SZ, std::string("ab\0cd", 5)});
    registry.WriteValue({"expand", REG_EXPAND_SZ, std::string("%x%\0tail", 8)});
    registry.WriteValue({"dword", REG_DWORD, std::string("\x2a\0\0\0", 4)});
    registry.WriteValue({"short", REG_DWORD, std::string("\x2a\0", 2)});
    registry.WriteValue({"binary", REG_BINARY, "\x01\x02"});
    registry.WriteValue({"emptybinary", REG_BINARY, ""});
    registry.WriteValue({"multi", REG_MULTI_SZ, std::string("a\0b\0\0", 5)});

    // Read is a plain function pointer, which the lambdas below convert to only because they
    // capture nothing. Expected holds either the value read or the message of the exception, so
    // one table covers both outcomes.
    struct Case {
        const char* Name;
        std::string (*Read)(TRegistry&, const std::string&);
        std::string Expected;
    };
    auto str = [](TRegistry& r, const std::string& n) { return r.ReadString(n); };
    // The number becomes text so that the three readers share one signature. The stored bytes 2a
    // 00 00 00 are 0x2a, which gives "42".
    auto num = [](TRegistry& r, const std::string& n) { return std::to_string(r.ReadInteger(n)); };
    auto bin = [](TRegistry& r, const std::string& n) { return r.ReadBinaryData(n); };
    // Text ends at the first zero byte: "ab\0cd" reads as "ab". A wrong type and unusable data
    // give different messages: "short" has the right type but only two of its four bytes, so it
    // fails like a missing value and not as a wrong type.
    const Case cases[] = {
        {"sz", str, "ab"},
        {"expand", str, "%x%"},
        {"dword", str, "Invalid data type for 'dword'"},
        {"binary", str, "Invalid data type for 'binary'"},
        {"emptybinary", str, ""}, // a value without data reads as empty text
        {"multi", str, "Invalid data type for 'multi'"},
        {"missing", str, "Failed to get data for 'missing'"},
        {"dword", num, "42"},
        {"sz", num, "Invalid data type for 'sz'"},
        {"short", num, "Failed to get data for 'short'"},
        {"missing", num, "Failed to get data for 'missing'"},
        {"binary", bin, "\x01\x02"},
        {"sz", bin, "Invalid data type for 'sz'"},
        {"missing", bin, "Failed to get data for 'missing'"},
    };
    for (const Case& c : cases) {
        std::string result;
        try {
            result = c.Read(registry, c.Name);
        } catch (const ERegistryException& error) {
            result = error.Message();
        }
        EXPECT_EQ(result, c.Expected) << c.Name;
    }
}

TEST_F(RegistryTest, ValueNamesIgnoreCaseAndKeepCreationOrder) {
    TRegistry registry = OpenAt("Software\\Order");
    registry.WriteString("Zeta", "1");
    registry.WriteString("alpha", "2");
    registry.WriteString(".frmProperties.Left", "3");
    registry.WriteString("", "unnamed");
    registry.WriteString("ALPHA", "4"); // the same value: keeps its spelling and place
    EXPECT_THAT(registry.GetValueNames(), ElementsAre("Zeta", "alpha", ".frmProperties.Left", ""));
    EXPECT_EQ(registry.ReadString("Alpha"), "4");
    EXPECT_EQ(registry.ReadString(".FRMPROPERTIES.left"), "3");
    EXPECT_TRUE(registry.ValueExists("zeta"));

    // Deletion ignores case as well, and its result tells whether there was a value to delete, so
    // the second call returns false.
    EXPECT_TRUE(registry.DeleteValue("ZETA"));
    EXPECT_FALSE(registry.DeleteValue("zeta"));
    registry.WriteString("zeta", "5"); // created again: now the last
    EXPECT_THAT(registry.GetValueNames(), ElementsAre("alpha", ".frmProperties.Left", "", "zeta"));
    TStringList list;
    // An entry put in beforehand shows that the overload replaces the contents of the list and
    // does not append to them.
    list.Add("stale");
    registry.GetValueNames(list);
    // Each name ends with a line break. The unnamed value contributes an empty line, hence the two
    // breaks in a row.
    EXPECT_EQ(list.Text(), "alpha\r\n.frmProperties.Left\r\n\r\nzeta\r\n");
    // Only a-z fold: other bytes compare exactly.
    registry.WriteString("\xc3\xa9", "e-acute");
    // The small and the capital accented letter differ only in their second byte, a9 against 89,
    // and that is enough to make two names.
    EXPECT_FALSE(registry.ValueExists("\xc3\x89"));
}

TEST_F(RegistryTest, KeysFormATreeUnderEachRoot) {
    // One call creates the whole chain of keys. The path reported afterwards has no leading
    // backslash.
    TRegistry registry = OpenAt("\\SOFTWARE\\mervik\\Halvix\\TfrmProperties");
    EXPECT_EQ(registry.CurrentPath(), "SOFTWARE\\mervik\\Halvix\\TfrmProperties");
    registry.WriteString("v", "machine");

    EXPECT_TRUE(registry.OpenKey("\\software\\MERVIK", false)); // names ignore case
    EXPECT_EQ(registry.CurrentPath(), "SOFTWARE\\mervik");      // and keep their spelling
    EXPECT_TRUE(registry.OpenKey("Other\\Deep", true));         // relative to the open key
    EXPECT_EQ(registry.CurrentPath(), "SOFTWARE\\mervik\\Other\\Deep");
    EXPECT_FALSE(registry.OpenKey("\\Nowhere", false));
    EXPECT_EQ(registry.CurrentPath(), "SOFTWARE\\mervik\\Other\\Deep"); // unchanged by a failure
    // A name with a control character is refused even though creation was asked for.
    EXPECT_FALSE(registry.OpenKey("bad\x01name", true));

    registry.OpenKey("\\SOFTWARE\\mervik", false);
    EXPECT_TRUE(registry.HasSubKeys());
    EXPECT_THAT(registry.GetKeyNames(), ElementsAre("Halvix", "Other"));
    EXPECT_TRUE(registry.KeyExists("\\software\\mervik\\halvix\\tfrmproperties"));

    // Changing the root also closes the current key, so the path becomes empty and later relative
    // paths start at the new root.
    registry.SetRootKey(HKEY_CURRENT_USER); // another root, another tree
    EXPECT_EQ(registry.CurrentPath(), "");
    EXPECT_FALSE(registry.KeyExists("SOFTWARE\\mervik"));
    ASSERT_TRUE(registry.OpenKey("SOFTWARE\\mervik\\Halvix\\TfrmProperties", true));
    // The same path exists under both roots now, but "v" was written under the other one and must
    // not appear here.
    EXPECT_THAT(registry.GetValueNames(), IsEmpty());

    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    // A lone backslash names the root itself, which cannot be deleted.
    EXPECT_FALSE(registry.DeleteKey("\\"));
    // A root holds keys only: with no key open, writes fail and nothing is deleted.
    EXPECT_EQ(ErrorOf([&] { registry.WriteString("atroot", "x"); }), "Failed to set data for 'atroot'");
    EXPECT_EQ(ErrorOf([&] {
                  registry.ReplaceValues({{"atroot", REG_SZ, "x"}});
              }),
              "Failed to set data for 'atroot'");
    EXPECT_THAT(registry.GetValueNames(), IsEmpty());
    // Deleting a key takes its whole subtree with it, while its parent stays. A second attempt
    // finds nothing and returns false.
    EXPECT_TRUE(registry.DeleteKey("\\Software\\Mervik"));
    EXPECT_FALSE(registry.KeyExists("\\SOFTWARE\\mervik\\Halvix"));
    EXPECT_FALSE(registry.DeleteKey("\\SOFTWARE\\mervik"));
    EXPECT_TRUE(registry.KeyExists("\\SOFTWARE"));
    registry.SetRootKey(HKEY_CURRENT_USER);
    // The tree of the same name under the other root must survive the deletion.
    EXPECT_TRUE(registry.KeyExists("\\SOFTWARE\\mervik\\Halvix\\TfrmProperties"));
}

TEST_F(RegistryTest, KeyDeletedByAnotherAccessorNoLongerTakesValues) {
    TRegistry registry = OpenAt("Software\\Gone");
    registry.WriteString("a", "1");
    TRegistry other = OpenAt("Software");
    // The name is relative to the key the second accessor has open. The first accessor still has
    // the deleted key as its current one: reading it gives an empty list without an error, but
    // writing to it throws.
    ASSERT_TRUE(other.DeleteKey("Gone"));

    EXPECT_THAT(registry.GetValueNames(), IsEmpty());
    EXPECT_EQ(ErrorOf([&] { registry.WriteString("b", "2"); }), "Failed to set data for 'b'");
    EXPECT_EQ(ErrorOf([&] { registry.ReplaceValues({{"c", REG_SZ, "3"}}); }), "Failed to set data for 'c'");
    EXPECT_FALSE(other.KeyExists("Gone")); // no key came back to life under another name
}

TEST_F(RegistryTest, ReplaceValuesLeavesExactlyTheNewValues) {
    TRegistry registry = OpenAt("Software\\Replace");
    registry.WriteString("old", "1");
    registry.WriteString("kept", "2");
    ASSERT_TRUE(registry.CreateKey("Sub"));

    // "KEPT" and "kept" are one name, so four entries leave three values. The first entry decides
    // spelling and place, the last one the data: "KEPT" stays second and holds "z". The spelling
    // stored before the call has no influence, since the old values go first.
    registry.ReplaceValues({{"b", REG_SZ, "x"},
                            {"KEPT", REG_SZ, "y"},
                            {"a", REG_DWORD, std::string(4, '\0')},
                            {"kept", REG_SZ, "z"}});
    EXPECT_EQ(registry.ReadValues(),
              (std::vector<TRegValue>{
                  {"b", REG_SZ, "x"}, {"KEPT", REG_SZ, "z"}, {"a", REG_DWORD, std::string(4, '\0')}}));
    EXPECT_TRUE(registry.KeyExists("Sub")); // subkeys are not touched

    // An empty set is a valid replacement and removes every value.
    registry.ReplaceValues({});
    EXPECT_THAT(registry.GetValueNames(), IsEmpty());
}

TEST_F(RegistryTest, FailedReplaceChangesNothing) {
    TRegistry registry = OpenAt("Software\\Replace");
    registry.ReplaceValues({{"one", REG_SZ, "1"}, {"two", REG_SZ, "2"}});
    const std::string bad("bad\0name", 8); // no value name holds a zero byte
    // The bad name stands between two good ones, so the call fails after it has been given
    // something it could store. The message names the entry at fault and not the first one.
    EXPECT_EQ(ErrorOf([&] {
                  registry.ReplaceValues({{"x", REG_SZ, "x"}, {bad, REG_SZ, "y"}, {"z", REG_SZ, ""}});
              }),
              "Failed to set data for '" + bad + "'");
    EXPECT_EQ(ErrorOf([&] { registry.WriteString(bad, "y"); }), "Failed to set data for '" + bad + "'");
    // A fresh accessor does the reading, so that the result is what the hive file holds and not a
    // view kept by the connection that failed.
    EXPECT_EQ(OpenAt("Software\\Replace").ReadValues(),
              (std::vector<TRegValue>{{"one", REG_SZ, "1"}, {"two", REG_SZ, "2"}}));
}

// A form's worth of values goes in groups of rows: the order, the first spelling of a name
// and the last data written under it come out as value by value, across group borders too.
TEST_F(RegistryTest, ReplaceValuesOfManyValuesKeepsOrderSpellingAndLastData) {
    TRegistry registry = OpenAt("Software\\Many");
    std::vector<TRegValue> values, expected;
    for (int i = 0; i < 100; ++i) {
        const std::string n = std::to_string(i);
        // Every seventh value is binary, so a mix-up of types between neighbours would be noticed
        // as well as one of names or data.
        values.push_back({"v" + n, i % 7 == 0 ? REG_BINARY : REG_SZ, "data " + n});
    }
    // Three names now occur twice, so 100 entries leave 97 values. Entry 40 adds no value of its
    // own: "v5" keeps its spelling and place and gets "late". For the last pair the order is
    // reversed: "V99" comes first at 98 and keeps its spelling, but entry 99 then gives it "data
    // 99".
    values[40] = {"V5", REG_SZ, "late"};        // a later group writes over an earlier one's value
    values[20] = {"v10", REG_SZ, "same group"}; // and one of its own group
    values[98] = {"V99", REG_SZ, "last"};       // a value of the rows after the last whole group
    // Builds the expected result one value at a time with a plain search: an unknown name is
    // appended, a known one keeps its name and place and takes the new type and data.
    for (const TRegValue& value : values) {
        auto same = std::find_if(expected.begin(), expected.end(), [&](const TRegValue& e) {
            return FoldName(e.Name) == FoldName(value.Name);
        });
        if (same == expected.end())
            expected.push_back(value);
        else
            *same = {same->Name, value.DataType, value.Data};
    }
    registry.ReplaceValues(values);
    EXPECT_EQ(registry.ReadValues(), expected);

    // By now the key holds a full set, and the bad name comes after many good entries. The old set
    // has to come back complete, whichever entries were already handled.
    values[45].Name = std::string("bad\0name", 8);
    EXPECT_EQ(ErrorOf([&] { registry.ReplaceValues(values); }),
              "Failed to set data for '" + values[45].Name + "'");
    EXPECT_EQ(OpenAt("Software\\Many").ReadValues(), expected);
}

// A hive file without write permission stands for a registry the user has no
// right to change: opening for full access fails, writes fail, reads see nothing.
TEST_F(RegistryTest, ReadOnlyHiveRefusesEveryChange) {
    {
        // The block ends the writing accessor before the mode is changed, so the bytes kept for
        // comparison come from a hive this test no longer has open.
        TRegistry registry = OpenAt("SOFTWARE\\mervik\\Halvix\\TfrmProperties");
        registry.WriteString(".frmProperties.Left", "10");
    }
    ASSERT_EQ(::chmod(FHiveFile.c_str(), 0444), 0);
    const std::string before = testsupport::ReadFileBytes(FHiveFile);

    TRegistry registry(FHiveFile);
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(registry.Hive().Writable());
    // Full access is refused even for a key that exists. No key is open after these attempts,
    // which is why the next reads are empty.
    EXPECT_FALSE(registry.OpenKey("SOFTWARE\\mervik\\Halvix\\TfrmProperties", true));
    EXPECT_FALSE(registry.OpenKey("SOFTWARE\\mervik\\Halvix\\Missing", true));
    EXPECT_FALSE(registry.CreateKey("SOFTWARE\\New"));
    EXPECT_THAT(registry.GetValueNames(), IsEmpty());
    EXPECT_EQ(ErrorOf([&] { registry.WriteString(".frmProperties.Top", "5"); }),
              "Failed to set data for '.frmProperties.Top'");
    EXPECT_EQ(ErrorOf([&] {
                  registry.ReplaceValues({{"first", REG_SZ, "1"}, {"second", REG_SZ, "2"}});
              }),
              "Failed to set data for 'first'");
    // With no value to store there is none to name in a message, so replacing by an empty set
    // raises nothing even here.
    EXPECT_EQ(ErrorOf([&] { registry.ReplaceValues({}); }), "no error");

    // With the key opened for reading only, its data is available. A refused write throws, while a
    // refused deletion just returns false.
    ASSERT_TRUE(registry.OpenKeyReadOnly("SOFTWARE\\mervik\\Halvix\\TfrmProperties"));
    EXPECT_EQ(registry.ReadString(".frmProperties.Left"), "10");
    EXPECT_EQ(ErrorOf([&] { registry.WriteInteger("n", 1); }), "Failed to set data for 'n'");
    EXPECT_FALSE(registry.DeleteValue(".frmProperties.Left"));
    EXPECT_FALSE(registry.DeleteKey("\\SOFTWARE"));
    // None of the refused calls may have touched the file, not even by a byte.
    EXPECT_EQ(testsupport::ReadFileBytes(FHiveFile), before);
}

// Without a file to keep it in (none may be created there), the hive is empty and read-only.
TEST_F(RegistryTest, HiveThatCannotBeCreatedIsEmptyAndReadOnly) {
    // A regular file cannot serve as a directory, so no hive can be created below it.
    testsupport::WriteFileBytes(FDir.File("plainfile"), "x");
    for (const std::string& file : {FDir.File("plainfile/hive.db"), FDir.File("empty.db")}) {
        if (file == FDir.File("empty.db")) { // an empty file that may not be written
            testsupport::WriteFileBytes(file, "");
            ASSERT_EQ(::chmod(file.c_str(), 0400), 0);
        }
        TRegistry registry(file);
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        EXPECT_FALSE(registry.OpenKey("SOFTWARE\\x", true)) << file;
        EXPECT_THAT(registry.GetValueNames(), IsEmpty());
        EXPECT_EQ(ErrorOf([&] { registry.WriteString("v", "1"); }), "Failed to set data for 'v'");
    }
    EXPECT_EQ(testsupport::ReadFileBytes(FDir.File("empty.db")), "");
}

TEST_F(RegistryTest, TwoConnectionsSeeEachOthersChanges) {
    TRegistry first = OpenAt("Software\\Shared");
    TRegistry second = OpenAt("software\\shared");
    first.WriteString("a", "1");
    EXPECT_EQ(second.ReadString("A"), "1");

    {
        // While one connection is inside a write transaction, the other still reads the last commit.
        TWriteTransaction pending(first.Hive().Connection());
        // This write goes through the connection that owns the open transaction and becomes part
        // of it, so others see it only after Commit.
        first.WriteString("a", "2");
        EXPECT_EQ(second.ReadString("a"), "1");
        pending.Commit();
    }
    EXPECT_EQ(second.ReadString("a"), "2");
    second.ReplaceValues({{"b", REG_SZ, "3"}});
    // The first accessor must notice that the other connection removed "a" and added "b". A list
    // of names kept from earlier would fail here.
    EXPECT_THAT(first.GetValueNames(), ElementsAre("b"));
}

} // namespace
} // namespace halvix
