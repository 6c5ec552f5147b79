// The value list's escapes and the Vault text built on them.
#include "persistor/ControlEscapes.h"
#include "persistor/VaultText.h"

#include <gtest/gtest.h>

namespace halvix {
namespace {

using namespace std::string_literals;

TEST(ControlEscapesTest, EscapeWritesEveryByteBelow32AsCaretAndLetter) {
    struct TCase {
        std::string Text, Escaped;
    } cases[] = {
        {"\0"s, "^A"},
        {"\t", "^J"},
        {"a\r\nb", "a^N^Kb"},
        {"\x19", "^Z"},
        {"\x1a\x1b\x1c\x1d\x1e\x1f", "^[^\\^]^^^_^`"},
        {"x^y ~\x7f\xe9", "x^y ~\x7f\xe9"},
        {"", ""},
    };
    for (const TCase& c : cases) EXPECT_EQ(EscapeControls(c.Text), c.Escaped) << c.Escaped;
}

TEST(ControlEscapesTest, UnescapeTurnsCaretAndCapitalIntoBytes0To25Only) {
    struct TCase {
        std::string Text, Plain;
    } cases[] = {
        {"a=1^N^Kb^N^K", "a=1\r\nb\r\n"},
        {"^A^Z", "\0\x19"s},
        {"^[^\\^`", "^[^\\^`"},
        {"^a^1^", "^a^1^"},
        {"^^N", "^\r"},
        {"^B in a caption", "\x01 in a caption"},
    };
    for (const TCase& c : cases) EXPECT_EQ(UnescapeControls(c.Text), c.Plain) << c.Text;
}

TEST(VaultTextTest, PlainTextsKeepTheValueListForm) {
    EXPECT_EQ(EncodeVaultText(".f.Left=291\r\n.f.Top=252\r\n"), ".f.Left=291^N^K.f.Top=252^N^K");
    EXPECT_EQ(DecodeVaultText(".f.Left=291^N^K.f.Top=252^N^K"), ".f.Left=291\r\n.f.Top=252\r\n");
    EXPECT_EQ(EncodeVaultText(""), "");
}

TEST(VaultTextTest, TextsWithEscapesComeBackIntact) {
    const std::string texts[] = {
        ".f.memSearch.Lines.Text=a=1^N^Kb^N^K\r\n.f.Left=3\r\n",
        "x=^\r\n",
        "x=^@^^A\x1b\x1f\r\n",
        "^@start\r\n",
        "tab\there=\x01\r\n",
    };
    for (const std::string& text : texts) {
        const std::string stored = EncodeVaultText(text);
        EXPECT_EQ(stored.find_first_of("\r\n"), std::string::npos) << stored;
        EXPECT_EQ(DecodeVaultText(stored), text) << stored;
    }
}

// A vault line written in the plain form by hand reads back as UnescapeControls gives it,
// whatever its first line begins with; only the marked form's leading byte 1 (which no
// escaping leaves) selects the other reading.
TEST(VaultTextTest, PlainLinesNeverReadAsTheMarkedForm) {
    const std::string plain[] = {
        "^@start=1^N^K", "^@^@x=^@^N^K.f.Top=2^N^K", "^@", "@^N^K", "^A=1^N^K", ".f.Left=^@291^N^K",
    };
    for (const std::string& stored : plain)
        EXPECT_EQ(DecodeVaultText(stored), UnescapeControls(stored)) << stored;
    for (const std::string& text : {"^@start\r\n"s, "x=a^N^Kb^N^K\r\n"s}) {
        const std::string stored = EncodeVaultText(text);
        EXPECT_EQ(stored.front(), '\x01') << stored;
        EXPECT_EQ(UnescapeControls(EscapeControls(stored)).front(),
                  '\x01'); // the marker survives a value list
    }
}

} // namespace
} // namespace halvix
