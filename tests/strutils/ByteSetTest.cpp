// The byte tables of the matcher: runs across word boundaries, case folding, counting.
#include "strutils/ByteSet.h"

#include <gtest/gtest.h>

namespace halvix {
namespace {

TEST(ByteSet, RangesHoldExactlyTheirBytes) {
    // The bounds lie at and around multiples of 64: 0 to 63 stops just before one, 63 to 64
    // crosses it, and 60 to 130 passes both 64 and 128.
    const std::vector<std::pair<int, int>> ranges = {{0, 0},   {0, 63},    {63, 64}, {60, 130},
                                                     {65, 90}, {200, 255}, {0, 255}, {255, 255}};
    for (const auto& [lo, hi] : ranges) {
        TByteSet set{};
        set.AddRange(lo, hi);
        for (int b = 0; b < 256; ++b)
            ASSERT_EQ(set[static_cast<unsigned char>(b)], b >= lo && b <= hi)
                << lo << "-" << hi << " byte " << b;
    }
}

TEST(ByteSet, FoldCaseAddsTheOtherCaseOfLettersOnly) {
    TByteSet set{};
    set.AddRange('@', 'C'); // '@' has no other case
    // '{' and '@' differ from '[' and '`' by the same bit that separates the two cases of a
    // letter, so folding by that bit alone would wrongly add those two.
    set.AddRange('x', '{');
    set.FoldCase();
    for (int b = 0; b < 256; ++b) {
        const bool expected = (b >= '@' && b <= 'C') || (b >= 'a' && b <= 'c') || (b >= 'x' && b <= '{') ||
                              (b >= 'X' && b <= 'Z');
        ASSERT_EQ(set[static_cast<unsigned char>(b)], expected) << "byte " << b;
    }
}

TEST(ByteSet, CountsMeetsAndComplements) {
    TByteSet a{}, b{};
    a.AddRange(10, 12);
    b.AddRange(12, 200);
    // The set holds 10, 11 and 12. The count stops at the limit, so 2 gives 2, while 5 gives the
    // real 3.
    EXPECT_EQ(a.CountUpTo(2), 2);
    EXPECT_EQ(a.CountUpTo(5), 3);
    EXPECT_TRUE(a.Meets(b));
    EXPECT_FALSE(a.Meets(~a));
    // 256 bytes less the 3 in the set leaves 253, below the limit of 300.
    EXPECT_EQ((~a).CountUpTo(300), 253);
    EXPECT_FALSE(a.All());
    a |= ~a;
    EXPECT_TRUE(a.All());
    EXPECT_EQ(TByteSet().CountUpTo(3), 0);
}

} // namespace
} // namespace halvix
