// Replacing: every match of a pattern, pairs of patterns in turn, and plain text, with
// the assertions that stop a replacement and the rule that makes ReplaceAllText return.
#include "strutils/strutils.h"

#include <gtest/gtest.h>

namespace halvix {
namespace {

// The result of a replacement, or the message of the exception that stopped it.
template <typename F>
std::string Outcome(F replace)
{
    try {
        return replace();
    } catch (const Exception& e) {
        return std::string("raised: ") + e.what();
    }
}

const std::string Line70 = "raised: Assertion failure (strutils, line 70)";
const std::string Line82 = "raised: Assertion failure (strutils, line 82)";

TEST(ReplaceAllPattern, Cases)
{
    struct Case {
        std::string text, pattern, replacement;
        bool matchCase;
        std::string result;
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
        {"aaab", "^a", "", true, "b"},     // after an empty replacement at the start, "^" holds again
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
        EXPECT_EQ(Outcome([&] { return ReplaceAllPattern(c.text, c.pattern, c.replacement, c.matchCase); }), c.result)
            << "`" << c.pattern << "` by `" << c.replacement << "` in `" << c.text << "`";
    }
}

TEST(ReplacePatterns, Cases)
{
    struct Case {
        std::string text;
        std::vector<std::string> patterns, replacements;
        std::string result;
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
        EXPECT_EQ(Outcome([&] { return ReplacePatterns(c.text, c.patterns, c.replacements, true); }), c.result)
            << c.text;
    }
}

TEST(ReplaceAllText, Cases)
{
    struct Case {
        std::string text, searched, replacement, result;
    };
    const std::vector<Case> cases = {
        {"a|b|c", "|", "\r\n", "a\r\nb\r\nc"},
        {"abc", "", "x", "abc"},
        {"", "a", "b", ""},
        {"xyz", "q", "r", "xyz"},
        {"aab", "ab", "b", "b"},         // the replacement re-forms an occurrence with what precedes it
        {"aabb", "ab", "", ""},
        {"aaaa", "aa", "a", "a"},
        {"aab", "ab", "ba", "baa"},      // same length: restarting still ends
        {"abcabc", "b", "", "acac"},
        {"a.*b", ".*", "+", "a+b"},      // plain text: no pattern characters
        // Restarting at position 1 would never end for these; the search resumes after the
        // replacement instead.
        {"aXa", "a", "aa", "aaXaa"},
        {"abb", "ab", "bbaa", "bbaab"},
        {"ab", "ab", "ab", "ab"},
        {"abab", "ab", "xaby", "xabyxaby"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplaceAllText(c.text, c.searched, c.replacement), c.result)
            << "`" << c.searched << "` by `" << c.replacement << "` in `" << c.text << "`";
    }
}

} // namespace
} // namespace halvix
