// Compiling pattern text: the item layout of every construct, invalid patterns, sets
// and their ranges, and the position contracts of CompileSet and ReadPatternChar.
#include "strutils/PatternDump.h"
#include "strutils/strutils.h"

#include <gtest/gtest.h>

namespace halvix {
namespace {

// In a dump `@` precedes a literal, `[` or `!` a plain or negated set with its member count, and
// `*` stands before the item it repeats: `a*b` becomes `* @ a @ b`. A number after `#` is a count
// or the code of a character such as tab.
struct CompileCase {
    std::string Pattern;
    std::string Dump;
};

void ExpectCompiles(const std::vector<CompileCase>& cases) {
    for (const auto& c : cases)
        EXPECT_EQ(DumpPattern(CompilePattern(c.Pattern, 1)), c.Dump) << "pattern `" << c.Pattern << "`";
}

// Some results are easy to misread. In `[a-c-e]` the second dash goes on from c and adds d and e.
// `[z-a]` is no range but three members. An unclosed set drops itself and the rest, so `ab[cd`
// keeps `ab`, whereas a star after `^` or after another repetition makes the whole result empty.
TEST(PatternCompiler, WorkedExamples) {
    ExpectCompiles({
        {"abc", "@ a @ b @ c"},
        {"a.c", "@ a . @ c"},
        {"^ab", "^ @ a @ b"},
        {"ab$", "@ a @ b $"},
        {"a*b", "* @ a @ b"},
        {"[0-9]*", "* [ #10 0 1 2 3 4 5 6 7 8 9"},
        {"[a-e]", "[ #5 a b c d e"},
        {"[^abc]", "! #3 a b c"},
        {"[a-c-e]", "[ #5 a b c d e"},
        {"[-a]", "[ #2 - a"},
        {"[z-a]", "[ #3 z - a"},
        {"\\t", "@ #9"},
        {"a\\", "@ a @ \\"},
        {"\\.", "@ ."},
        {"*a", "@ * @ a"},
        {"**a", "* @ * @ a"},
        {"x$y", "@ x @ $ @ y"},
        {"a^", "@ a @ ^"},
        {"[]", "[ #0"},
        {"[^]", "! #0"},
        {"ab[cd", "@ a @ b"},
        {"[abc", ""},
        {"^*", ""},
        {"a**", ""},
        {"", ""},
    });
}

TEST(PatternCompiler, AnchorsAndStars) {
    ExpectCompiles({
        {"$", "$"},
        {"^", "^"},
        {"^$", "^ $"},
        {"$$", "@ $ $"},
        {"^^", "^ @ ^"},
        {"a$*", "@ a * @ $"}, // a `$` that is not last is a literal, and may repeat
        {"^a*", "^ * @ a"},
        {"a*b*", "* @ a * @ b"},
        {".*", "* ."},
        {"[ab]*c", "* [ #2 a b @ c"},
        {"[^a]*", "* ! #1 a"},
        {"\\**", "* @ *"},
        {"\\\\*", "* @ \\"},
        {"x**", ""},
        {"a*b**", ""},
        {"^**", ""},
        {"*", "@ *"},
        {"\\n", "@ n"},
        {"\\", "@ \\"},
        {"\\$", "@ $"},
        {"a\\$", "@ a @ $"}, // an escaped `$` last is a literal
        {" ", "@ #32"},
    });
}

// A `]` right after `[` closes the set, so `[]x]` is an empty set followed by two literals. An
// escaped dash is a plain member: `[a\-c]` has 3 members, not a range.
TEST(PatternCompiler, Sets) {
    ExpectCompiles({
        {"[\\]x]", "[ #2 ] x"},
        {"[]x]", "[ #0 @ x @ ]"},
        {"ab[a-c", "@ a @ b"},
        {"[", ""},
        {"a[^", "@ a"},
        {"[a-", ""},
        {"[\\t-z]", "[ #7 #9 u v w x y z"}, // the raw `t` is the low end
        {"[a-]", "[ #2 a -"},
        {"[^-a]", "! #2 - a"},
        {"[a-a]", "[ #1 a"},
        {"[a\\-c]", "[ #3 a - c"},
        {"[a-\\z]", "[ #3 a - z"},
        {"[Z-a]", "[ #8 Z [ \\ ] ^ _ ` a"},
        {"[.*^$]", "[ #4 . * ^ $"},
        {"[aa]", "[ #2 a a"}, // duplicates stay
        {"[a-c][x]", "[ #3 a b c [ #1 x"},
        {"[!@]", "[ #2 ! @"}, // opcode bytes as members are data
        {"[\\", ""},
    });
}

TEST(PatternCompiler, SetSizeLimit) {
    // '0' to 'z' covers codes 48 to 122, which is 75 members; 225 + 26 + 4 makes 255.
    const std::string members255 = "0-z0-z0-za-z0-3"; // 75 * 3 + 26 + 4 members
    const std::string largest = CompilePattern("[" + members255 + "]", 1);
    // One byte for the opcode, one for the count and 255 for the members. The count byte can't
    // hold more than 255.
    ASSERT_EQ(largest.size(), 257u);
    EXPECT_EQ(static_cast<unsigned char>(largest[1]), 255);

    EXPECT_EQ(CompilePattern("[" + members255 + "x]", 1), "");
    // A closed set that is too large voids the whole pattern, including the `ab` before it.
    EXPECT_EQ(CompilePattern("ab[" + members255 + "x]cd", 1), "");
    EXPECT_EQ(CompilePattern("[0-z0-z0-z0-z0-z0-z0-z0-z0-z0-z]", 1), "");
    // An unclosed set is dropped with the rest of the pattern, however large.
    EXPECT_EQ(DumpPattern(CompilePattern("ab[0-z0-z0-z0-z", 1)), "@ a @ b");
}

// Positions count from 1, and the start position acts as the pattern's beginning: from 2, the `^`
// of `x^a` is an anchor and the `*` of `x*a` a literal. A start below 1 or past the end gives an
// empty result.
TEST(PatternCompiler, StartPosition) {
    EXPECT_EQ(DumpPattern(CompilePattern("x^a", 2)), "^ @ a");
    EXPECT_EQ(DumpPattern(CompilePattern("x*a", 2)), "@ * @ a");
    EXPECT_EQ(DumpPattern(CompilePattern("x^a$", 3)), "@ a $");
    EXPECT_EQ(CompilePattern("ab", 3), "");
    EXPECT_EQ(CompilePattern("ab", 0), "");
    EXPECT_EQ(CompilePattern("ab", -4), "");
}

// The position enters on the `[` and leaves on the closing `]`, as 2 to 5 in `x[ab]y`. Without a
// closing bracket, or when it starts outside the pattern, it ends one past the last character.
TEST(PatternCompiler, CompileSetPositions) {
    struct Case {
        std::string Pattern;
        int Pos;
        std::string Dump;
        int posAfter;
    };
    const std::vector<Case> cases = {
        {"x[ab]y", 2, "[ #2 a b", 5},
        {"[^a-c]", 1, "! #3 a b c", 6},
        {"[\\]]", 1, "[ #1 ]", 4},
        {"[abc", 1, "", 5},
        {"x[", 2, "", 3},
        {"[0-z0-z0-z0-z]", 1, "", 14}, // too many members: "" while standing on the `]`
        {"abc", 0, "", 4},
        {"abc", 9, "", 4},
    };
    for (const auto& c : cases) {
        // The call moves its position argument, so it works on a copy and the messages still show
        // the start.
        int pos = c.Pos;
        EXPECT_EQ(DumpPattern(CompileSet(c.Pattern, pos)), c.Dump) << c.Pattern << " at " << c.Pos;
        EXPECT_EQ(pos, c.posAfter) << c.Pattern << " at " << c.Pos;
    }
}

// The position ends on the last character read, so it moves only when a backslash takes the next
// one with it. A backslash at the very end stands for itself.
TEST(PatternCompiler, ReadPatternChar) {
    struct Case {
        std::string Pattern;
        int Pos;
        char C;
        int posAfter;
    };
    const std::vector<Case> cases = {
        {"a", 1, 'a', 1},    {"\\t", 1, '\t', 2},  {"\\n", 1, 'n', 2}, {"\\", 1, '\\', 1},
        {"x\\", 2, '\\', 2}, {"\\\\", 1, '\\', 2}, {"\\]", 1, ']', 2}, {"ab", 2, 'b', 2},
    };
    for (const auto& c : cases) {
        int pos = c.Pos;
        EXPECT_EQ(ReadPatternChar(c.Pattern, pos), c.C) << c.Pattern << " at " << c.Pos;
        EXPECT_EQ(pos, c.posAfter) << c.Pattern << " at " << c.Pos;
    }
    // 0 and 3 are the nearest positions outside the two characters of `ab`, and both must throw.
    for (int pos : {0, 3}) {
        int p = pos;
        EXPECT_THROW(ReadPatternChar("ab", p), Exception);
    }
}

} // namespace
} // namespace halvix
