// The stores: the expanded path, and the value list read from and written to a registry
// key, a file and a Vault line, with their failures.
#include "persistor/Persistor.h"

#include "platform/registry/Registry.h"
#include "tests/persistor/SampleForm.h"
#include "tests/support/FileBytes.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace halvix {
namespace {

using namespace std::string_literals;
using test::TfrmProperties;

// Has no leading backslash. It is opened under HKEY_LOCAL_MACHINE, and it is also what the sample
// path ending in <FormType> expands to for the class TfrmProperties.
const std::string Key = "SOFTWARE\\mervik\\Halvix\\TfrmProperties";

std::vector<std::string> Lines(const TStrings& strings) {
    std::vector<std::string> lines;
    for (int i = 0; i < strings.Count(); ++i) lines.push_back(strings.Strings(i));
    return lines;
}

// Gives the text of the Exception the action throws, or "no error" when it returns, so one
// comparison checks both that a call fails and how it words the failure. An exception of another
// type passes through and fails the test.
std::string Message(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "no error";
}

class PersistorStoresTest : public test::PersistorFixture {
protected:
    // Builds a new sample form each time. MakeForm destroys the form before it, so a persistor
    // returned by an earlier call must not be used after the next one. The storage is pasted in
    // bare as an enumeration name and the path between single quotes, so the path must not hold a
    // quote.
    TPersistor& Persistor(const std::string& storage, const std::string& path) {
        TfrmProperties& form = MakeForm("    Storage = " + storage + "\n    Path = '" + path + "'");
        return *form.Persistor1;
    }
    // Goes to the hive file directly, not through a persistor, so the tests can prepare and
    // inspect keys on their own. Passing true creates the key when it is missing.
    TRegistry OpenKey(const std::string& key) {
        TRegistry registry(FHiveFile);
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        EXPECT_TRUE(registry.OpenKey(key, true));
        return registry;
    }
};

// <Formname> and <Caption> match in exact case only, while <Config> and <FormType> match in any
// case: with the config "c", "<formname>|<caption>|<CONFIG>|<formtype>" keeps its first two parts
// and becomes "<formname>|<caption>|c|TfrmProperties". The config goes in before the form's name
// and type are looked for, so placeholders inside it are expanded too.
TEST_F(PersistorStoresTest, ExpandPathReplacesItsPlaceholders) {
    struct TCase {
        std::string Path, Config, Expected;
    } cases[] = {
        {"SOFTWARE\\mervik\\Halvix\\<FormType>", "", Key},
        {"\\Software\\Ravoc\\Corvane\\<Formname>", "", "\\Software\\Ravoc\\Corvane\\frmProperties"},
        {"<formname>|<caption>|<CONFIG>|<formtype>", "c", "<formname>|<caption>|c|TfrmProperties"},
        {"<Caption>", "", "Halvix - Properties"},
        {"a<Config>b", "", "ab"},
        {"plain\\path", "x", "plain\\path"},
        {"<Config>", "<Formname>-<FORMTYPE>", "frmProperties-TfrmProperties"},
        {"<Formname><Formname>", "", "frmPropertiesfrmProperties"},
    };
    for (const TCase& c : cases) {
        TPersistor& persistor = Persistor("jsInternal", c.Path);
        persistor.SetConfig(c.Config);
        EXPECT_EQ(persistor.ExpandPath(), c.Expected) << c.Path;
    }
    TPersistor& persistor = Persistor("jsInternal", "<Formname>");
    FForm->SetName("frmMoved");
    EXPECT_EQ(persistor.ExpandPath(), "frmMoved") << "read at the time of the call";
}

TEST_F(PersistorStoresTest, RegistryWriteLeavesExactlyTheValueListInTheKey) {
    {
        // The three seeds are a value the list does not name, an integer under a name the list
        // writes as text, and a subkey. The write must drop the first, turn the second into a
        // string and leave the third.
        TRegistry registry = OpenKey(Key);
        registry.WriteString("by hand", "x");
        registry.WriteInteger(".frmProperties.Top", 5);
        registry.CreateKey("Sub");
    }
    TPersistor& persistor = Persistor("jsRegistry", "\\SOFTWARE\\mervik\\Halvix\\<FormType>");
    // A line splits at its first equals sign, so Top gets the data "2=3". LEFT=9 repeats Left in
    // another case and the first line wins with 291. A line without an equals sign is not written,
    // and "=unnamed" goes to the value with the empty name.
    persistor.ValueList()->SetText(".frmProperties.Left=291\n.frmProperties.Top=2=3\n.frmProperties.LEFT=9\n"
                                   "no equals\n=unnamed\n.t=a^N^Kb^N^K");
    persistor.WriteStore();
    EXPECT_EQ(KeyValues(Key), (std::vector<std::string>{".frmProperties.Left=291", ".frmProperties.Top=2=3",
                                                        "=unnamed", ".t=a^N^Kb^N^K"}));
    EXPECT_TRUE(OpenKey(Key).KeyExists("Sub")) << "subkeys are never touched";

    // The stale line shows that a read replaces the list instead of adding to it.
    persistor.ValueList()->SetText("stale=1");
    persistor.ReadStore();
    EXPECT_EQ(Lines(*persistor.ValueList()), KeyValues(Key));
}

TEST_F(PersistorStoresTest, RegistryReadCreatesAMissingKeyAndReadsStringsOnly) {
    TPersistor& persistor = Persistor("jsRegistry", Key);
    persistor.ValueList()->SetText("stale=1");
    persistor.ReadStore();
    EXPECT_EQ(persistor.ValueList()->Count(), 0);
    // Reading is not free of side effects: the key that was missing exists after ReadStore.
    EXPECT_TRUE(OpenKey("SOFTWARE\\mervik\\Halvix").KeyExists("TfrmProperties"));

    {
        TRegistry registry = OpenKey(Key);
        // The s suffix keeps the zero byte inside the literal; without it the string would end at
        // "%HOME%" by itself and the cut would go untested. The variable in the text is not
        // expanded.
        registry.WriteExpandString(".e", "%HOME%\0cut"s);
        // Binary data of no length is accepted and reads as an empty value.
        registry.WriteBinaryData(".empty", "");
    }
    persistor.ReadStore();
    EXPECT_EQ(Lines(*persistor.ValueList()), (std::vector<std::string>{".e=%HOME%", ".empty="}));

    // One integer value makes the whole read fail, and the list still holds the two lines of the
    // read before.
    OpenKey(Key).WriteInteger(".frmProperties.Left", 3);
    EXPECT_EQ(Message([&] { persistor.ReadStore(); }), "Invalid data type for '.frmProperties.Left'");
    EXPECT_EQ(Lines(*persistor.ValueList()), (std::vector<std::string>{".e=%HOME%", ".empty="}));
}

// A value written by other means may hold line breaks: it gives the lines its text would.
TEST_F(PersistorStoresTest, RegistryValuesWithLineBreaksReadAsTheLinesOfTheirText) {
    TPersistor& persistor = Persistor("jsRegistry", Key);
    {
        TRegistry registry = OpenKey(Key);
        // With the line break that ends each value, this becomes ".m=a", CR LF, "b=2", CR, CR LF.
        // The lone CR closes "b=2" and the CR LF after it closes an empty line, hence the "" in
        // the expected list.
        registry.WriteString(".m", "a\r\nb=2\r");
        // A break in the name splits in the same way: "x", then "y=1".
        registry.WriteString("x\ny", "1");
        registry.WriteString(".z", "9");
    }
    persistor.ReadStore();
    EXPECT_EQ(Lines(*persistor.ValueList()),
              (std::vector<std::string>{".m=a", "b=2", "", "x", "y=1", ".z=9"}));
}

TEST_F(PersistorStoresTest, FailedRegistryWriteKeepsTheOldValues) {
    TPersistor& persistor = Persistor("jsRegistry", Key);
    persistor.ValueList()->SetText(".a=1\n.b=2");
    persistor.WriteStore();
    // Long enough for the registry to refuse the value.
    const std::string longName(20000, 'n');
    // The good line comes first so that the failure strikes midway. The key must then hold neither
    // .c nor a gap where .a and .b were: the write takes effect as a whole or not at all.
    persistor.ValueList()->SetText(".c=3\n" + longName + "=4");
    EXPECT_EQ(Message([&] { persistor.WriteStore(); }), "Failed to set data for '" + longName + "'");
    EXPECT_EQ(KeyValues(Key), (std::vector<std::string>{".a=1", ".b=2"}));
}

TEST_F(PersistorStoresTest, RegistryStoreFollowsTheHiveFileWhenItIsReplaced) {
    TPersistor& persistor = Persistor("jsRegistry", Key);
    persistor.ValueList()->SetText(".a=1");
    persistor.WriteStore();
    // Deletes the database with its write-ahead log and shared memory files, so nothing of the old
    // hive is left. remove only returns false for a file that is not there. The same persistor
    // then writes again, which works only if it opens the hive anew for the call.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(FHiveFile + suffix);
    persistor.ValueList()->SetText(".b=2");
    persistor.WriteStore();
    EXPECT_EQ(KeyValues(Key), (std::vector<std::string>{".b=2"}));

    ::chmod(FHiveFile.c_str(), 0444);
    persistor.ValueList()->SetText(".c=3");
    EXPECT_THROW(persistor.WriteStore(), ERegistryException);
    EXPECT_EQ(KeyValues(Key), (std::vector<std::string>{".b=2"}));
}

TEST_F(PersistorStoresTest, ReadOnlyHiveReadsNothingAndRefusesWrites) {
    // Lays out a hive file that can be made read-only and that lacks the persistor's key.
    OpenKey("SOFTWARE\\other").WriteString("v", "1");
    ASSERT_EQ(::chmod(FHiveFile.c_str(), 0444), 0);
    TPersistor& persistor = Persistor("jsRegistry", Key);
    persistor.ValueList()->SetText("stale=1");
    // The missing key cannot be created here, yet the read does not throw and leaves an empty
    // list.
    persistor.ReadStore();
    EXPECT_EQ(persistor.ValueList()->Count(), 0);
    // An empty list has nothing to set, so this write must pass without an exception. With two
    // lines, the error below names the first.
    persistor.WriteStore();
    persistor.ValueList()->SetText(".frmProperties.Left=291\n.frmProperties.Top=252");
    EXPECT_EQ(Message([&] { persistor.WriteStore(); }), "Failed to set data for '.frmProperties.Left'");
}

TEST_F(PersistorStoresTest, FileStoreHoldsTheLinesAsTheyStand) {
    const std::string file = FDir.File("values.txt");
    TPersistor& persistor = Persistor("jsFile", file);
    // Unlike the registry store, the file keeps a line without an equals sign. Each line is
    // followed by CR LF, the last one too.
    const std::vector<std::string> lines{".f.Left=291", ".f.memSearch.Lines.Text=a=1^N^Kb^N^K", "no equals"};
    for (const std::string& line : lines) persistor.ValueList()->Add(line);
    persistor.WriteStore();
    EXPECT_EQ(testsupport::ReadFileBytes(file),
              ".f.Left=291\r\n.f.memSearch.Lines.Text=a=1^N^Kb^N^K\r\nno equals\r\n");
    persistor.ValueList()->Clear();
    persistor.ReadStore();
    EXPECT_EQ(Lines(*persistor.ValueList()), lines);

    // CR, LF and CR LF each end a line, and the zero byte ends the text, so "e=5" is not read. The
    // s suffix carries that zero into the file.
    testsupport::WriteFileBytes(file, "a=1\rb=2\nc=3\r\nd=4\0e=5"s);
    persistor.ReadStore();
    EXPECT_EQ(Lines(*persistor.ValueList()), (std::vector<std::string>{"a=1", "b=2", "c=3", "d=4"}));
}

TEST_F(PersistorStoresTest, FileStoreErrorsNameTheFile) {
    const std::string missing = FDir.File("missing.txt"), unwritable = FDir.File("no/such/dir.txt");
    TPersistor& reader = Persistor("jsFile", missing);
    reader.ValueList()->SetText("kept=1");
    EXPECT_EQ(Message([&] { reader.ReadStore(); }), "Cannot open file " + missing);
    // The failed read leaves the list untouched.
    EXPECT_EQ(Lines(*reader.ValueList()), (std::vector<std::string>{"kept=1"}));
    // This call destroys the form that owns reader, so reader's checks have to come first. The
    // folder no/such does not exist, which is why the file cannot be created.
    TPersistor& writer = Persistor("jsFile", unwritable);
    EXPECT_EQ(Message([&] { writer.WriteStore(); }), "Cannot create file " + unwritable);
}

TEST_F(PersistorStoresTest, VaultKeepsOneLinePerPath) {
    // The path expands to "one", and the first Vault line of that name wins over "ONE", which
    // differs only in case. The creation handler thus sets Left to 100 and Top to 50, while the
    // width and height keep the 519 and 276 of the description.
    TfrmProperties& form =
        MakeForm("    Storage = jsInternal\n    Path = '<Config>'\n    Config = 'one'\n"
                 "    WhichProperties.Strings = (\n      'TForm=Left,Top')\n"
                 "    Vault.Strings = (\n      'one=.frmProperties.Left=100^N^K.frmProperties.Top=50^N^K'\n"
                 "      'ONE=ignored')");
    TPersistor& persistor = *form.Persistor1;
    EXPECT_EQ(form.BoundsRect(), (TBounds{100, 50, 519, 276})) << "loaded by the creation handler";

    persistor.SetConfig("two");
    persistor.ReadStore();
    EXPECT_EQ(persistor.ValueList()->Count(), 0) << "a path without a line reads as empty";
    persistor.ValueList()->SetText(".x=1");
    persistor.WriteStore();
    EXPECT_EQ(persistor.Vault()->Values("two"), ".x=1^N^K");
    // Writing an empty list removes the line of its path altogether instead of leaving "two=", so
    // the Vault is back to its first two lines.
    persistor.ValueList()->Clear();
    persistor.WriteStore();
    EXPECT_EQ(Lines(*persistor.Vault()),
              (std::vector<std::string>{"one=.frmProperties.Left=100^N^K.frmProperties.Top=50^N^K",
                                        "ONE=ignored"}));
}

TEST_F(PersistorStoresTest, VaultKeepsValuesThatHoldEscapesIntact) {
    TfrmProperties& form =
        MakeForm("    Storage = jsInternal\n    Path = 'p'\n    WhichProperties.Strings = (\n"
                 "      'TMemo=Lines'\n      'TComboBox=Items')");
    // The carets stand before a letter and at the end of a line, where they could be taken for the
    // start of an escape such as ^N, and the equals sign could be taken for the one that ends the
    // name.
    form.memSearch->Lines()->SetText("a=1\r\n^caret\r\nx^");
    form.Persistor1->StoreAll();
    // The controls and the value list are all emptied, so what LoadAll brings back can only come
    // from the Vault.
    form.memSearch->Lines()->Clear();
    form.cmbClipBoard->Items()->Clear();
    form.Persistor1->ValueList()->Clear();
    form.Persistor1->LoadAll();
    EXPECT_EQ(Lines(*form.memSearch->Lines()), (std::vector<std::string>{"a=1", "^caret", "x^"}));
    EXPECT_EQ(Lines(*form.cmbClipBoard->Items()), (std::vector<std::string>{"newest", "older"}));
}

} // namespace
} // namespace halvix
