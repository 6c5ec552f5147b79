// WriteRegistryValue and ReadRegistryValue: what each variant type becomes in the
// registry, what each stored type reads back as, and keys that are made or refused.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "persistor/RegistryValue.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryException.h"
#include "tests/support/PrivateHive.h"

namespace halvix {
namespace {

// Has no leading backslash; the helpers and tests that open it through TRegistry put one in front
// to start at the root.
const std::string Key = "Software\\Ravoc\\Test";

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    // The bytes are taken as unsigned so that one above 7F gives indexes from 0 to 15 and not a
    // negative one: FE gives 15 and 14, hence "FE ".
    for (unsigned char b : bytes) hex += std::string{digits[b >> 4], digits[b & 15]} + " ";
    return hex.empty() ? hex : hex.substr(0, hex.size() - 1);
}

// The stored value "V" as "<type> <data in hex>", or "absent".
std::string Stored() {
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    // Opens the key read-only so that looking cannot create it. A missing key and a missing value
    // both count as "absent".
    if (!registry.OpenKeyReadOnly("\\" + Key) || !registry.ValueExists("V")) return "absent";
    TRegValue v = registry.ReadValue("V");
    // Empty data shows as the type alone, which is how an empty string gives just "1".
    return std::to_string(v.DataType) + (v.Data.empty() ? "" : " " + Hex(v.Data));
}

struct TWriteCase {
    Variant Value;
    bool Written;
    std::string Stored; // REG_SZ 1, REG_BINARY 3, REG_DWORD 4
    Variant ReadBack;   // "default" stands for the default given to the read
};

// A text that no case stores, so getting it back proves that the read fell back to its default.
const Variant Default("default");

// Small integers and booleans are widened to four bytes, lowest first: -2 becomes FE FF FF FF and
// reads back as an Integer, and true reads back as 1. Floating types and dates are stored as an
// eight-byte double and Currency as its raw eight-byte integer, 12345 being 39 30 and zeros. Those
// are binary, which the read does not turn back, so it gives the default. The remaining types are
// refused with false and leave no value.
TEST(RegistryValue, EachVariantTypeHasItsRegistryForm) {
    const TWriteCase cases[] = {
        {Variant::Smallint(-2), true, "4 FE FF FF FF", Variant(-2)},
        {Variant(266), true, "4 0A 01 00 00", Variant(266)},
        {Variant::Byte(200), true, "4 C8 00 00 00", Variant(200)},
        {Variant(true), true, "4 01 00 00 00", Variant(1)},
        {Variant(false), true, "4 00 00 00 00", Variant(0)},
        {Variant::Single(1.5f), true, "3 00 00 00 00 00 00 F8 3F", Default},
        {Variant(-0.25), true, "3 00 00 00 00 00 00 D0 BF", Default},
        {Variant::Currency(12345), true, "3 39 30 00 00 00 00 00 00", Default},
        {Variant::Date(2.5), true, "3 00 00 00 00 00 00 04 40", Default},
        {Variant("-17"), true, "1 2D 31 37", Variant("-17")},
        {Variant(""), true, "1", Variant("")},
        {Variant(), false, "absent", Default},
        {Variant::Null(), false, "absent", Default},
        {Variant::OleStr(u"wide"), false, "absent", Default},
        {Variant::Error(5), false, "absent", Default},
        {Variant::ShortInt(1), false, "absent", Default},
        {Variant::Word(1), false, "absent", Default},
        {Variant::LongWord(1), false, "absent", Default},
        {Variant::Int64(1), false, "absent", Default},
    };
    for (const TWriteCase& c : cases) {
        SCOPED_TRACE(VarDump(c.Value));
        // A new hive for each case, so that a value left by the case before cannot hide an
        // "absent".
        testsupport::PrivateHive hive;
        EXPECT_EQ(WriteRegistryValue(HKEY_LOCAL_MACHINE, Key, "V", c.Value), c.Written);
        EXPECT_EQ(Stored(), c.Stored);
        EXPECT_EQ(VarDump(ReadRegistryValue(HKEY_LOCAL_MACHINE, Key, "V", Default)), VarDump(c.ReadBack));
    }
}

TEST(RegistryValue, ReadsTextUpToItsFirstZeroAndNothingElse) {
    struct TReadCase {
        uint32_t Type;
        std::string Data;
        Variant Expected;
    };
    // The explicit lengths keep the zero bytes inside the strings. Of these types only the two
    // single-string ones are read, and the variable in the expandable one is left as it stands.
    // The binary "12" gives the default although its bytes are readable text.
    const TReadCase cases[] = {
        {REG_SZ, std::string("left\0right", 10), Variant("left")},
        {REG_EXPAND_SZ, "%HOME%/x", Variant("%HOME%/x")},
        {REG_MULTI_SZ, std::string("a\0b\0", 4), Default},
        {REG_QWORD, std::string(8, '\1'), Default},
        {REG_BINARY, "12", Default},
    };
    for (const TReadCase& c : cases) {
        SCOPED_TRACE(c.Type);
        testsupport::PrivateHive hive;
        TRegistry registry;
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(registry.OpenKey("\\" + Key, true));
        // Stores the type and data as given, because WriteRegistryValue has no way to produce the
        // expandable, multi-string and 64-bit types.
        registry.WriteValue({"V", c.Type, c.Data});
        EXPECT_EQ(VarDump(ReadRegistryValue(HKEY_LOCAL_MACHINE, Key, "V", Default)), VarDump(c.Expected));
    }
}

// A key counts from the root with or without its leading backslash. The key is made even when
// nothing comes of the call: the read finds no value in \A\B, and the write to \E returns false
// for an empty variant, yet both keys exist afterwards.
TEST(RegistryValue, BothCreateTheKeyFromTheRoot) {
    testsupport::PrivateHive hive;
    EXPECT_EQ(VarDump(ReadRegistryValue(HKEY_LOCAL_MACHINE, "\\A\\B", "V", Default)), VarDump(Default));
    EXPECT_TRUE(WriteRegistryValue(HKEY_LOCAL_MACHINE, "C\\D", "V", Variant("1")));
    EXPECT_FALSE(WriteRegistryValue(HKEY_LOCAL_MACHINE, "\\E", "V", Variant()));
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    for (const char* key : {"\\A\\B", "\\C\\D", "\\E"}) EXPECT_TRUE(registry.KeyExists(key)) << key;
    EXPECT_FALSE(TRegistry().KeyExists("\\A")) << "made under another root";
}

TEST(RegistryValue, AHiveThatCannotBeWrittenGivesDefaultsAndRefusesWrites) {
    testsupport::PrivateHive hive;
    TRegistry().CreateKey("\\Elsewhere"); // lays the hive file out
    ASSERT_EQ(::chmod(hive.FileName.c_str(), 0444), 0);
    // The key cannot be created in a read-only hive, but the read gives the default instead of
    // throwing. Only the write reports the failure.
    EXPECT_EQ(VarDump(ReadRegistryValue(HKEY_LOCAL_MACHINE, Key, "Left", Default)), VarDump(Default));
    try {
        WriteRegistryValue(HKEY_LOCAL_MACHINE, Key, "Left", Variant("1"));
        // Reached only if nothing was thrown. FAIL records the failure and returns from the test.
        FAIL() << "the write succeeded";
    } catch (const ERegistryException& e) {
        EXPECT_STREQ(e.what(), "Failed to set data for 'Left'");
    }
}

} // namespace
} // namespace halvix
