// Matching compiled patterns: the worked cases, the case flag, anchors, start positions,
// the skipping of start positions, and compiled patterns the compiler cannot have made;
// each with the accelerators on and on the plain path.
#include "strutils/PatternMatcher.h"
#include "AcceleratorModes.h"
#include "strutils/MatcherCache.h"
#include "strutils/strutils.h"

#include <gtest/gtest.h>

namespace halvix {
namespace {

using PatternMatcher = AcceleratorModeTest;
INSTANTIATE_TEST_SUITE_P(Accelerators, PatternMatcher, testing::Values(acAll, 0u), AcceleratorModeName);

struct FindCase {
    std::string Pattern;
    std::string Text;
    bool MatchCase;
    int Pos;
    int Length; // checked when pos > 0
    int Start = 1;
};

void ExpectFinds(const std::vector<FindCase>& cases) {
    for (const auto& c : cases) {
        int length = -1;
        const int pos = FindPattern(c.Text, c.Start, CompilePattern(c.Pattern, 1), c.MatchCase, length);
        EXPECT_EQ(pos, c.Pos) << "`" << c.Pattern << "` in `" << c.Text << "` from " << c.Start
                              << (c.MatchCase ? " exact" : " any case");
        if (pos > 0 && c.Pos > 0) {
            EXPECT_EQ(length, c.Length) << "`" << c.Pattern << "` in `" << c.Text << "`";
        }
    }
}

TEST_P(PatternMatcher, WorkedCases) {
    ExpectFinds({
        {"b", "abc", true, 2, 1},        {"B", "abc", false, 2, 1},
        {"B", "abc", true, 0, 0},        {"<config>", "x<CONFIG>y", false, 2, 8},
        {"a*b", "aaab", true, 1, 4},     {"a*b", "b", true, 1, 1},
        {"a*", "xyz", true, 1, 0},       {"a*a", "aaa", true, 1, 3},
        {".*b", "abab", true, 1, 4},     {"[a-z]*", "Hello", false, 1, 5},
        {"[a-z]*", "Hello", true, 1, 0}, {"^b", "abc", true, 0, 0},
        {"^a", "abc", true, 1, 1},       {"b$", "ab", true, 2, 1},
        {"a$", "ab", true, 0, 0},        {"$", "abc", true, 0, 0},
        {"$", "", true, 0, 0},           {"^$", "", true, 0, 0},
        {"^$", "x", true, 0, 0},         {"[^a]", "b", true, 1, 1},
        {"x[^a]", "xb", true, 1, 2},     {"", "", true, 0, 0},
        {"a*", "", true, 0, 0},
    });
}

TEST_P(PatternMatcher, CaseFlagFoldsAsciiLettersOnly) {
    ExpectFinds({
        {"e", "xxE", false, 3, 1},
        {"E", "xxe", false, 3, 1},
        {"[A-C]", "xb", false, 2, 1},
        {"[A-C]", "xb", true, 0, 0},
        {"[^a]", "A", false, 0, 0},
        {"[^a]", "A", true, 1, 1},
        {"\\[", "{", false, 0, 0}, // 0x5B and 0x7B differ only in bit 5 but are no letters
        {"@", "`", false, 0, 0},
        {"\xe9", "\xc9", false, 0, 0}, // accented letters compare exactly
        {"\\t", "a\tb", false, 2, 1},
        {"[xy]*z", "XYxZ", false, 1, 4},
    });
}

TEST_P(PatternMatcher, BacktrackingAndStartSkipping) {
    ExpectFinds({
        {"[0-9]*x", "ab12x", true, 3, 3},
        {"[0-9]*x", "ab12", true, 0, 0},
        {"a*ab", "aaab", true, 1, 4},
        {"a*b*c", "xaabbc", true, 2, 5},
        {"[ab]*b", "abab", true, 1, 4},
        {".*", "abc", true, 1, 3},
        {".*x.*", "abxcd", true, 1, 5},
        {"b*$", "abb", true, 2, 2}, // "$" is reached only after the stars eat the rest
        {"[^b]*b", "aaa", true, 0, 0},
        {"x*[]", "xx", true, 0, 0}, // the empty set never matches
        {"[^]", "\n", true, 1, 1},  // the empty negated set matches any character
        {"<Formtype>", "<formtype> <Formtype>", true, 12, 10},
        {"<Formtype>", "<formtype> <Formtype>", false, 1, 10},
    });
}

TEST_P(PatternMatcher, StartPositions) {
    ExpectFinds({
        {"a", "aba", true, 3, 1, 2},
        {"^a", "aa", true, 0, 0, 2}, // "^" holds only at position 1 of the whole text
        {"b$", "abb", true, 3, 1, 3},
        {"", "abc", true, 2, 0, 2}, // the empty compiled pattern matches at the start
        {"", "abc", true, 3, 0, 3},
        {"", "abc", true, 0, 0, 4},
        {"a", "abc", true, 0, 0, 0},
        {"a", "abc", true, 0, 0, -3},
        {"a", "abc", true, 0, 0, 100},
        {"c*", "abc", true, 0, 0, 4},
    });
}

TEST_P(PatternMatcher, ItemRoutines) {
    EXPECT_EQ(ItemLength("@a", 1), 2);
    EXPECT_EQ(ItemLength(".", 1), 1);
    EXPECT_EQ(ItemLength("*@a", 1), 1);
    EXPECT_EQ(ItemLength(std::string("[\x03"
                                     "abc",
                                     5),
                         1),
              5);
    EXPECT_EQ(ItemLength(std::string("!\0", 2), 1), 2);
    EXPECT_EQ(ItemLength("@a$", 3), 1);

    const std::string set = "[\x02"
                            "ab";
    EXPECT_TRUE(InSet('B', set, 2, false));
    EXPECT_FALSE(InSet('B', set, 2, true));
    EXPECT_FALSE(InSet('[', set, 2, true));
    EXPECT_FALSE(InSet('a', std::string("[\0", 2), 2, false));

    EXPECT_TRUE(SameChar('z', 'Z', false));
    EXPECT_FALSE(SameChar('z', 'Z', true));
    EXPECT_FALSE(SameChar('[', '{', false));
    EXPECT_TRUE(SameChar('\xff', '\xff', true));

    EXPECT_EQ(MatchHere("aaab", 1, CompilePattern("a*b", 1), 1, true), 5);
    EXPECT_EQ(MatchHere("xaab", 2, CompilePattern("a*b", 1), 1, true), 5);
    EXPECT_EQ(MatchHere("ab", 2, "@a@b", 3, true), 3); // from the second item on
    EXPECT_EQ(MatchHere("ab", 1, "@a", 3, true), 1);   // no items left: matches empty
    EXPECT_EQ(MatchHere("ab", 3, "$", 1, true), 3);
    EXPECT_EQ(MatchHere("ab", 0, "@a", 1, true), 0);
    EXPECT_EQ(MatchHere("ab", 4, "", 1, true), 0);
}

TEST_P(PatternMatcher, MatchItemWidths) {
    struct Case {
        std::string Compiled;
        std::string Text;
        int Pos;
        bool Matched;
        int posAfter;
    };
    const std::vector<Case> cases = {
        {"@a", "ba", 2, true, 3},
        {"@a", "ab", 2, false, 2},
        {".", "a", 1, true, 2},
        {"^", "ab", 1, true, 1},
        {"^", "ab", 2, false, 2},
        {"$", "ab", 3, true, 3},
        {"$", "ab", 2, false, 2},
        {"@a", "a", 2, false, 2},
        {"!\x01"
         "a",
         "ab", 2, true, 3},
        {"Z", "ab", 3, false, 3}, // text used up: the opcode is not examined
        {"@a", "a", 0, false, 0},
        {"$", "a", 5, false, 5},
    };
    for (const auto& c : cases) {
        int pos = c.Pos;
        EXPECT_EQ(MatchItem(c.Text, pos, c.Compiled, 1, true), c.Matched) << c.Compiled << " at " << c.Pos;
        EXPECT_EQ(pos, c.posAfter) << c.Compiled << " at " << c.Pos;
    }
}

TEST_P(PatternMatcher, MalformedCompiledPatternsRaise) {
    const std::vector<std::string> bad = {
        "Z",
        "@",
        "@a@",
        "[",
        std::string("[\x05"
                    "ab"),
        "!",
        "*",
        "*^@a",
        "**@a",
        "*$",
        "@a*",
        std::string("[\x01"
                    "a*"),
        std::string(1, '\0'),
    };
    for (const auto& compiled : bad) {
        int length = 0;
        try {
            FindPattern("abc", 1, compiled, true, length);
            ADD_FAILURE() << "no exception for " << compiled;
        } catch (const EAssertionFailed&) {
            ADD_FAILURE() << "wrong exception for " << compiled;
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "should never happen!") << compiled;
        }
    }
    for (const auto& [compiled, itemPos] : std::vector<std::pair<std::string, int>>{{"Z", 1},
                                                                                    {"@", 1},
                                                                                    {"[", 1},
                                                                                    {std::string("[\x02"
                                                                                                 "a"),
                                                                                     1},
                                                                                    {"@a", 0},
                                                                                    {"@a", 3}}) {
        EXPECT_THROW(ItemLength(compiled, itemPos), Exception) << compiled << " at " << itemPos;
    }
    EXPECT_THROW(InSet('a',
                       std::string("[\x03"
                                   "ab"),
                       2, true),
                 Exception);
    EXPECT_THROW(InSet('a', "[", 2, true), Exception);
}

TEST_P(PatternMatcher, MalformedItemsRaiseOnlyWhereMet) {
    int length = 0;
    EXPECT_EQ(FindPattern("abc", 1, "@xZ", true, length), 0); // "@x" fails first everywhere
    EXPECT_EQ(FindPattern("abc", 1, "$Z", true, length), 0);
    EXPECT_EQ(FindPattern("abc", 4, "Z", true, length), 0); // no start is tried
    EXPECT_EQ(MatchHere("ab", 3, "$Z", 1, true), 0);        // text used up at "Z"
    EXPECT_THROW(FindPattern("xbc", 1, "^Z", true, length), Exception);
    EXPECT_EQ(FindPattern("xbc", 2, "^Z", true, length), 0);
}

// Starred items in a row that fail on long runs: without remembering failures these take a
// power of the run's length; the results are those of the plain backtracking.
TEST_P(PatternMatcher, StarredItemsInARowOnLongRuns) {
    const std::string run(20000, 'a');
    const std::string runThenCB = run + "cb";
    ExpectFinds({
        {"a*a*a*b", run, true, 0, 0}, // no "b" at all: ends at once
        {"a*a*a*a*b", run, true, 0, 0},
        {"a*a*a*b", runThenCB, true, 20002, 1}, // every start in the run fails
        {"a*a*a*a*b", runThenCB, true, 20002, 1},
        {"a*a*a*a*[bc]", runThenCB, true, 1, 20001},
        {"a*a*a*[b]", run, true, 0, 0}, // no required literal: the failures are remembered
        {"a*a*a*a*[b]", run + "b", false, 1, 20001},
        {"[ab]*a*.*a*c", runThenCB, true, 1, 20001},
        {"a*a*a*b", "b" + runThenCB, true, 20003, 1, 2}, // from a later start
    });
    EXPECT_EQ(MatchHere(run, 1, CompilePattern("a*a*a*[b]", 1), 1, true), 0);
    EXPECT_EQ(MatchHere(runThenCB, 1, CompilePattern("a*a*a*[bc]", 1), 1, true), 20002);
}

TEST_P(PatternMatcher, RepetitionDepthIsBounded) {
    std::string atLimit;
    for (int i = 0; i < MaxStarDepth; ++i) atLimit += "b*";
    int length = -1;
    EXPECT_EQ(FindPattern("a", 1, CompilePattern(atLimit, 1), true, length), 1);
    EXPECT_EQ(length, 0);
    EXPECT_THROW(FindPattern("a", 1, CompilePattern(atLimit + "b*", 1), true, length), Exception);
}

// A matcher kept from an earlier search is not reused once the accelerators change, so that
// the tests of the plain path run it indeed.
TEST(MatcherCache, FollowsTheAcceleratorSwitch) {
    const std::string compiled = CompilePattern("[a-z]*x", 1);
    EXPECT_EQ(CachedMatcher(compiled, true).Accelerators(), acAll);
    SetMatchAccelerators(0);
    EXPECT_EQ(CachedMatcher(compiled, true).Accelerators(), 0u);
    SetMatchAccelerators(acRequired);
    EXPECT_EQ(CachedMatcher(compiled, true).Accelerators(), acRequired);
    SetMatchAccelerators(acAll);
    EXPECT_EQ(CachedMatcher(compiled, true).Accelerators(), acAll);
}

} // namespace
} // namespace halvix
