// Replacing: every match of a pattern, pairs of patterns in turn, and plain text, with
// the assertions that stop a replacement, the one pass of ReplaceAllText(s), and percent-encoding.
#include "strutils/strutils.h"

#include <gtest/gtest.h>

namespace halvix {
namespace {

// The result of a replacement, or the message of the exception that stopped it.
template <typename F>
std::string Outcome(F replace) {
    try {
        return replace();
    } catch (const Exception& e) {
        return std::string("raised: ") + e.what();
    }
}

const std::string Line70 = "raised: Assertion failure (strutils, line 70)";
const std::string Line82 = "raised: Assertion failure (strutils, line 82)";

TEST(ReplaceAllPattern, Cases) {
    struct Case {
        std::string Text, Pattern, Replacement;
        bool MatchCase;
        std::string Result;
    };
    const std::vector<Case> cases = {
        {"Software\\<config>\\x", "<Config>", "Main", false, "Software\\Main\\x"},
        {"Software\\<config>\\x", "<Config>", "Main", true, "Software\\<config>\\x"},
        {"<Caption><Caption>", "<Caption>", "Hi", true, "HiHi"},
        {"aba", "a", "aa", true, "aabaa"},
        {"abc", "^*", "x", true, Line70},
        {"abc", "", "x", true, Line70},
        {"", "^*", "x", true, ""},
        {"", "", "x", true, ""},
        {"aab", "a*", "x", true, Line70},
        {"xyz", "a*", "x", true, Line70},
        {"abc", "d", "x", true, "abc"},
        {"AbAB", "ab", "-", false, "--"},
        {"a1b22c333", "[0-9][0-9]*", "#", true, "a#b#c#"},
        {"aaab", "^a", "", true, "b"}, // after an empty replacement at the start, "^" holds again
        {"aaab", "^a", "x", true, "xaab"},
        {"baaa", "^a", "", true, "baaa"},
        {"abab", "b$", "X", true, "abaX"},
        {"abcabc", "c$", "", true, "abcab"},
        {"abcabc", ".*", "", true, ""},
        {"abab", ".*b", "<$>", true, "<$>"},
        {"xaxbx", "x", "", true, "ab"},
        {"a.b", "\\.", "\\", true, "a\\b"},
    };
    for (const auto& c : cases) {
        // A text lent is only read; a text handed over is edited in place.
        EXPECT_EQ(Outcome([&] { return ReplaceAllPattern(c.Text, c.Pattern, c.Replacement, c.MatchCase); }),
                  c.Result)
            << "`" << c.Pattern << "` by `" << c.Replacement << "` in `" << c.Text << "`";
        EXPECT_EQ(Outcome([&] {
                      return ReplaceAllPattern(std::string(c.Text), c.Pattern, c.Replacement, c.MatchCase);
                  }),
                  c.Result)
            << "handed over: `" << c.Pattern << "` by `" << c.Replacement << "` in `" << c.Text << "`";
    }
}

TEST(ReplacePatterns, Cases) {
    struct Case {
        std::string Text;
        std::vector<std::string> Patterns, Replacements;
        std::string Result;
    };
    const std::vector<Case> cases = {
        {"Left,Top,Width", {"Top", ",,"}, {"", ","}, "Left,Width"},
        {"Top,Left,Top", {"Top", ",,"}, {"", ","}, ",Left,"},
        {"abc", {}, {}, "abc"},
        {"abc", {"a"}, {"x", "y"}, Line82},
        {"abc", {"a", "b"}, {"x"}, Line82},
        {"abc", {"a", ""}, {"b", "x"}, Line70},
        {"abc", {"a", "b"}, {"b", "c"}, "ccc"}, // each pair works on the output of those before
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Outcome([&] { return ReplacePatterns(c.Text, c.Patterns, c.Replacements, true); }),
                  c.Result)
            << c.Text;
    }
}

TEST(ReplaceAllText, Cases) {
    struct Case {
        std::string Text, Searched, Replacement, Result;
    };
    const std::vector<Case> cases = {
        {"a|b|c", "|", "\r\n", "a\r\nb\r\nc"},
        {"abc", "", "x", "abc"},
        {"", "a", "b", ""},
        {"xyz", "q", "r", "xyz"},
        {"abcabc", "b", "", "acac"},
        {"a.*b", ".*", "+", "a+b"}, // plain text: no pattern characters
        // A shorter replacement: the result is searched again from its start, so an occurrence
        // that a replacement forms with the text around it is replaced as well.
        {"aab", "ab", "b", "b"},
        {"aabb", "ab", "", ""},
        {"aaaa", "aa", "a", "a"},
        {",,,,", ",,", ",", ","},
        {"a,,b,,,c", ",,", ",", "a,b,c"},
        {"xxyyzzzz", "xxyyzz", "xxyy", "xxyy"},
        // One at least as long could form a new occurrence for ever: the search resumes behind it.
        {"aab", "ab", "ba", "aba"},
        {"aXa", "a", "aa", "aaXaa"},
        {"abb", "ab", "bbaa", "bbaab"},
        {"ab", "ab", "ab", "ab"},
        {"abab", "ab", "xaby", "xabyxaby"},
        {"xxyxxyyzz", "xxyyzz", "yzzyzzxxyxxy", "xxyyzzyzzxxyxxy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplaceAllText(c.Text, c.Searched, c.Replacement), c.Result)
            << "`" << c.Searched << "` by `" << c.Replacement << "` in `" << c.Text << "`";
    }
}

TEST(ReplaceAllTexts, OnePassOverSeveralTexts) {
    struct Case {
        std::string Text;
        std::vector<TTextReplacement> Pairs;
        std::string Result;
    };
    const std::vector<Case> cases = {
        {"a-b", {}, "a-b"},
        {"{q}q", {{"{q}", "E"}, {"q", "R"}}, "ER"},
        {"{{q}}", {{"{q}", "E"}, {"q", "R"}}, "{E}"},
        {"{q", {{"{q}", "E"}, {"q", "R"}}, "{R"},
        {"q{q}", {{"{q}", "q{q}"}, {"q", "{q}"}}, "{q}q{q}"}, // inserted texts are never searched
        {"abc", {{"bc", "1"}, {"b", "2"}}, "a1"},             // same start: the earlier pair
        {"abc", {{"b", "2"}, {"bc", "1"}}, "a2c"},
        {"abc", {{"", "x"}, {"c", "3"}}, "ab3"}, // an empty searched text is never found
    };
    for (const auto& c : cases) EXPECT_EQ(ReplaceAllTexts(c.Text, c.Pairs), c.Result) << c.Text;
}

TEST(PercentEncode, KeepsUnreservedAndEncodesEveryOtherByte) {
    struct Case {
        std::string Text, Result;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"C# tips & more", "C%23%20tips%20%26%20more"},
        {"a+b=c?d/e:f", "a%2Bb%3Dc%3Fd%2Fe%3Af"},
        {"100%", "100%25"},
        {"\xc3\x84rger \xe2\x82\xac", "%C3%84rger%20%E2%82%AC"}, // UTF-8 bytes, each encoded
        {std::string("a\0b\r\n", 5), "a%00b%0D%0A"},
        {"\xff", "%FF"},
    };
    for (const auto& c : cases) EXPECT_EQ(PercentEncode(c.Text), c.Result) << c.Text;
}

} // namespace
} // namespace halvix
