// The registry's text form: how each kind of value is written, that every byte
// survives a round trip, and that malformed texts name the line at fault.
#include "platform/registry/RegText.h"

#include "platform/registry/RegistryException.h"

#include <gtest/gtest.h>

namespace halvix {
namespace {

// Each case is used twice: its value must format to the given line, and that line, parsed back,
// must give the same value.
TEST(RegTextTest, ValuesAreWrittenReadably) {
    struct Case {
        TRegValue Value;
        std::string Line;
    };
    // Strings escape quotes, backslashes and control bytes but leave UTF-8 letters readable. The
    // byte counts are passed explicitly because some data holds a zero byte. A dword is stored low
    // byte first, so 78 56 34 12 is written as 12345678; with three bytes it is no whole number
    // and falls back to hex(4), which keeps the bytes. Other types use hex with the type number in
    // brackets, and plain hex means REG_BINARY. An empty name is written as @.
    const Case cases[] = {
        {{".frmProperties.Left", REG_SZ, "120"}, R"(".frmProperties.Left"="120")"},
        {{"", REG_SZ, "unnamed"}, R"(@="unnamed")"},
        {{"q\"b\\", REG_SZ, std::string("a\r\n\0\x7f\xc3\xa9", 7)}, R"("q\"b\\"="a\x0d\x0a\x00\x7fé")"},
        {{"e", REG_EXPAND_SZ, "%HOME%"}, R"("e"=expand:"%HOME%")"},
        {{"d", REG_DWORD, std::string("\x78\x56\x34\x12", 4)}, R"("d"=dword:12345678)"},
        {{"d3", REG_DWORD, std::string("\x01\x02\x03", 3)}, R"("d3"=hex(4):01,02,03)"},
        {{"b", REG_BINARY, std::string("\x00\xff\x10", 3)}, R"("b"=hex:00,ff,10)"},
        {{"b0", REG_BINARY, ""}, R"("b0"=hex:)"},
        {{"m", REG_MULTI_SZ, std::string("a\0", 2)}, R"("m"=hex(7):61,00)"},
        {{"q", REG_QWORD, ""}, R"("q"=hex(b):)"},
        {{"n", REG_NONE, "x"}, R"("n"=hex(0):78)"},
    };
    std::string text(RegTextHeader);
    text += "\n[HKEY_CURRENT_USER\\k]\n";
    std::vector<TRegTextValue> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(FormatRegValue(c.Value), c.Line);
        text += c.Line + "\n";
        // The false marks a value that is set, not deleted.
        expected.push_back({c.Value, false});
    }
    const std::vector<TRegTextSection> sections = ParseRegText(text);
    // These sizes are asserted, not just expected, because the code below indexes into both lists.
    ASSERT_EQ(sections.size(), 1u);
    ASSERT_EQ(sections[0].Values.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(sections[0].Values[i].Value, expected[i].Value);
}

TEST(RegTextTest, EveryByteSurvivesARoundTrip) {
    std::string all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end. It starts at 1, so the name has no zero byte; the data gets one in front and so
    // covers all 256 values.
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    const TRegValue value{all, REG_SZ, std::string(1, '\0') + all};
    std::string text(RegTextHeader);
    // The lines end in CR LF here, while the CR and LF inside the value are escaped and so cannot
    // split its line.
    text += "\r\n[HKLM\\a b\\c]\r\n" + FormatRegValue(value) + "\r\n";
    const std::vector<TRegTextSection> sections = ParseRegText(text);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].Key.Root, HKEY_LOCAL_MACHINE);
    EXPECT_EQ(sections[0].Key.Path, "a b\\c");
    ASSERT_EQ(sections[0].Values.size(), 1u);
    EXPECT_EQ(sections[0].Values[0].Value, value);
}

TEST(RegTextTest, SectionsCommentsAndDeletions) {
    // Covers what the parser tolerates: a comment before the header, blank lines, spaces and tabs
    // around a line, root names in short form or lower case, and extra backslashes in a key.
    const std::string text = "; saved settings\n"
                             "Halvix Registry Export 1\n"
                             "\n"
                             "[-HKCU\\Software\\Old\\]\n"
                             "  [hkey_local_machine\\\\SOFTWARE]  \n"
                             "\t\"gone\"=-\n"
                             "; a comment between values\n"
                             "@=\"x\"\n";
    const std::vector<TRegTextSection> sections = ParseRegText(text);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_TRUE(sections[0].Delete);
    EXPECT_EQ(sections[0].Key.Root, HKEY_CURRENT_USER);
    // The backslash at the end of the key is dropped.
    EXPECT_EQ(sections[0].Key.Path, "Software\\Old");
    // Comments and blank lines count too: comment 1, header 2, blank 3, deleted key 4, this key 5.
    EXPECT_EQ(sections[1].Line, 5);
    // The root comes back in its full upper-case form and the doubled backslash as one.
    EXPECT_EQ(FormatKeyName(sections[1].Key), "HKEY_LOCAL_MACHINE\\SOFTWARE");
    ASSERT_EQ(sections[1].Values.size(), 2u);
    EXPECT_TRUE(sections[1].Values[0].Delete);
    EXPECT_EQ(sections[1].Values[0].Value.Name, "gone");
    EXPECT_EQ(sections[1].Values[1].Value, (TRegValue{"", REG_SZ, "x"}));
}

TEST(RegTextTest, MalformedTextsNameTheLine) {
    std::string head(RegTextHeader);
    head += "\n[HKLM\\k]\n";
    struct Case {
        std::string Text;
        std::string Message;
    };
    // A dword takes at most eight digits, so in 123456789 the 9 is left over as unexpected text.
    // Hex bytes need two digits each, and a comma must be followed by another byte, although an
    // empty list is valid. An empty text has no line to name, so its message carries no number.
    const Case cases[] = {
        {"", "not a registry export: the header is missing"},
        {"REGEDIT4\n", "line 1: expected 'Halvix Registry Export 1'"},
        {std::string(RegTextHeader) + "\n\"v\"=\"x\"\n", "line 2: a value before the first key"},
        {std::string(RegTextHeader) + "\n[HKEY_NOWHERE\\x]\n", "line 2: unknown root key 'HKEY_NOWHERE'"},
        {std::string(RegTextHeader) + "\n[-HKLM\\x]\n\"v\"=\"x\"\n",
         "line 3: a value in a key that is deleted"},
        {head + "\"v\"=\"x\n", "line 3: expected '\"' at the end of a quoted string"},
        {head + "\"v\"=\"\\q\"\n", "line 3: unknown escape in a quoted string"},
        {head + "\"v\"=\"\\x4\"\n", "line 3: expected two hexadecimal digits"},
        {head + "\"v\" \"x\"\n", "line 3: expected '=' after the value name"},
        {head + "v=\"x\"\n", "line 3: expected '\"'"},
        {head + "\"v\"=dword:\n", "line 3: expected a hexadecimal number"},
        {head + "\"v\"=dword:123456789\n", "line 3: unexpected text after the value"},
        {head + "\"v\"=hex:0,1\n", "line 3: expected two hexadecimal digits"},
        {head + "\"v\"=hex:01,\n", "line 3: expected two hexadecimal digits"},
        {head + "\"v\"=hex(2:41\n", "line 3: expected '):' after the type number"},
        {head + "\"v\"=\"x\" trailing\n", "line 3: unexpected text after the value"},
    };
    for (const Case& c : cases) {
        try {
            ParseRegText(c.Text);
            ADD_FAILURE() << "accepted: " << c.Text;
        } catch (const ERegistryException& error) {
            // The whole message is compared, so a wrong line number fails as well as a wrong
            // reason.
            EXPECT_EQ(error.Message(), c.Message) << c.Text;
        }
    }
}

} // namespace
} // namespace halvix
