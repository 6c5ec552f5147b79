// Case-insensitive comparison of written texts: letters beyond ASCII fold too, invalid
// UTF-8 compares byte for byte.
#include <gtest/gtest.h>

#include "platform/core/AnsiText.h"

namespace halvix {
namespace {

struct TCase {
    const char* A;
    const char* B;
    int Sign;
};

TEST(AnsiText, ComparesWithoutCase) {
    const TCase cases[] = {
        {"AltaVista", "altavista", 0},
        {"Straße", "STRASSE", 1}, // one character folds to one character only
        {"Ærø", "æRØ", 0},
        {"Привет", "пРИВЕТ", 0},
        {"abc", "abd", -1},
        {"ab", "abc", -1},
        {"", "", 0},
        {"\xC3", "\xC3", 0}, // a cut sequence equals only itself
        {"\xC3", "\xE3", -1},
        {"\xFF"
         "a",
         "\xFF"
         "A",
         0},
    };
    for (const TCase& c : cases) {
        int r = AnsiCompareText(c.A, c.B);
        EXPECT_EQ((r > 0) - (r < 0), c.Sign) << c.A << " vs " << c.B;
        EXPECT_EQ(AnsiSameText(c.A, c.B), c.Sign == 0) << c.A << " vs " << c.B;
    }
}

} // namespace
} // namespace halvix
