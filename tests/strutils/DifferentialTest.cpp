// Random patterns and texts over small alphabets, checked against the reference matcher
// in ReferenceMatcher.cpp: every start position, both case modes, and whole replacements.
// Random compiled bytes are checked against the plain matcher in PlainCompiledMatcher.cpp.
// The matcher's tests run with every accelerator on, with none, and with each one alone.
#include "AcceleratorModes.h"
#include "PlainCompiledMatcher.h"
#include "ReferenceMatcher.h"
#include "strutils/strutils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace halvix {
namespace {

class RandomStrings {
public:
    explicit RandomStrings(unsigned seed) : FEngine(seed) {}

    std::string From(const std::string& alphabet, int maxLength) {
        std::string s(Below(maxLength + 1), ' ');
        for (char& c : s) c = alphabet[Below(static_cast<int>(alphabet.size()))];
        return s;
    }

    std::size_t Below(int n) { return static_cast<std::size_t>(FEngine() % static_cast<unsigned>(n)); }

private:
    std::mt19937 FEngine;
};

using Differential = AcceleratorModeTest;
INSTANTIATE_TEST_SUITE_P(Accelerators, Differential, testing::ValuesIn(EveryAcceleratorMode()),
                         AcceleratorModeName);

const std::string PatternAlphabet = "aAb.^$*[]-\\t0z";
const std::string TextAlphabet = "aAbB.*$^-0z\\t]";

TEST_P(Differential, FindPatternAgreesWithReference) {
    RandomStrings random(20240601);
    for (int round = 0; round < 20000; ++round) {
        const std::string pattern = random.From(PatternAlphabet, 8);
        const std::string text = random.From(TextAlphabet, 10);
        const std::string compiled = CompilePattern(pattern, 1);
        const auto items = reference::Parse(pattern);
        for (bool matchCase : {true, false}) {
            for (int start = 0; start <= static_cast<int>(text.size()) + 1; ++start) {
                int length = 0;
                const int pos = FindPattern(text, start, compiled, matchCase, length);
                const reference::Match expected = reference::Find(items, text, start, matchCase);
                ASSERT_EQ(pos, expected.Pos)
                    << "`" << pattern << "` in `" << text << "` from " << start << " case " << matchCase;
                if (pos > 0) {
                    ASSERT_EQ(length, expected.Length) << "`" << pattern << "` in `" << text << "`";
                }
            }
        }
    }
}

// Long texts over few letters make long runs and many near misses: starts skipped inside
// runs, repetitions that give nothing back, and literal prefixes tested 16 starts at a time.
TEST_P(Differential, FindPatternAgreesWithReferenceOnLongTexts) {
    RandomStrings random(1703);
    for (int round = 0; round < 3000; ++round) {
        const std::string pattern = random.From("abAB.*[]-^$", 7);
        const std::string text = random.From(round % 2 ? "aAbB" : "ab", 90);
        const std::string compiled = CompilePattern(pattern, 1);
        const auto items = reference::Parse(pattern);
        for (bool matchCase : {true, false}) {
            for (int start = 1; start <= static_cast<int>(text.size()); start += 7) {
                int length = 0;
                const int pos = FindPattern(text, start, compiled, matchCase, length);
                const reference::Match expected = reference::Find(items, text, start, matchCase);
                ASSERT_EQ(pos, expected.Pos)
                    << "`" << pattern << "` in `" << text << "` from " << start << " case " << matchCase;
                if (pos > 0) {
                    ASSERT_EQ(length, expected.Length) << "`" << pattern << "` in `" << text << "`";
                }
            }
        }
    }
}

// Several starred items in a row over long runs: searches that backtrack long enough for the
// failure bits to switch on part way, then still find the same leftmost, greedy match.
TEST_P(Differential, RemembersFailuresWithoutChangingResults) {
    RandomStrings random(31337);
    const std::string items[] = {"a*", "a*", "b*", ".*", "[ab]*", "[^b]*", "a", "b", "c", "[bc]", "$"};
    int backtracked = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string pattern;
        for (int stars = 0; stars < 4;) {
            const std::string& item = items[random.Below(11)];
            if (item == "$" && !pattern.empty()) break;
            pattern += item;
            stars += item.back() == '*';
            if (random.Below(5) == 0) break;
        }
        std::string text = random.From("aaaaaaaaab", 64);
        if (random.Below(2) == 0) text += random.From("bc", 2);
        const std::string compiled = CompilePattern(pattern, 1);
        const auto parsed = reference::Parse(pattern);
        for (bool matchCase : {true, false}) {
            for (int start = 1; start <= static_cast<int>(text.size()); start += 11) {
                int length = 0;
                const int pos = FindPattern(text, start, compiled, matchCase, length);
                const reference::Match expected = reference::Find(parsed, text, start, matchCase);
                ASSERT_EQ(pos, expected.Pos) << "`" << pattern << "` in `" << text << "` from " << start;
                if (pos > 0) {
                    ASSERT_EQ(length, expected.Length) << "`" << pattern << "` in `" << text << "`";
                }
                backtracked += pos == 0 && std::count(pattern.begin(), pattern.end(), '*') >= 3;
            }
        }
    }
    EXPECT_GT(backtracked, 1000) << "the cases should include long failing searches";
}

// Compiled bytes the compiler cannot make: the same outcome as the plain walk, down to
// whether and where a malformed item raises.
TEST_P(Differential, RawCompiledPatternsAgreeWithPlainMatcher) {
    RandomStrings random(424242);
    const std::string codeBytes = std::string("@.^$[!*abAZ", 11) + '\0' + '\1' + '\2';
    for (int round = 0; round < 6000; ++round) {
        const std::string compiled = random.From(codeBytes, 8);
        const std::string text = random.From(round % 3 ? "abAB$" : "ab", round % 5 ? 8 : 40);
        for (bool matchCase : {true, false}) {
            for (int start = 0; start <= static_cast<int>(text.size()) + 1; ++start) {
                plain::Outcome outcome;
                try {
                    outcome.Pos = FindPattern(text, start, compiled, matchCase, outcome.Length);
                    if (outcome.Pos == 0) outcome.Length = 0;
                } catch (const EAssertionFailed&) {
                    FAIL() << "an assertion from the matcher";
                } catch (const Exception& e) {
                    ASSERT_STREQ(e.what(), "should never happen!");
                    outcome = {true, 0, 0};
                }
                ASSERT_EQ(outcome, plain::Find(text, start, compiled, matchCase))
                    << "compiled `" << compiled << "` in `" << text << "` from " << start << " case "
                    << matchCase;
            }
        }
    }
}

TEST_P(Differential, ReplaceAllPatternAgreesWithReference) {
    RandomStrings random(77);
    for (int round = 0; round < 20000; ++round) {
        const std::string pattern = random.From(PatternAlphabet, 6);
        const std::string text = random.From(TextAlphabet, 12);
        const std::string replacement = random.From("ab^$", 3);
        const bool matchCase = random.Below(2) == 0;
        const auto expected = reference::ReplaceAll(text, pattern, replacement, matchCase);
        try {
            const std::string result = ReplaceAllPattern(text, pattern, replacement, matchCase);
            ASSERT_TRUE(expected.has_value()) << "`" << pattern << "` in `" << text << "` gave " << result;
            ASSERT_EQ(result, *expected)
                << "`" << pattern << "` by `" << replacement << "` in `" << text << "`";
            ASSERT_EQ(ReplaceAllPattern(std::string(text), pattern, replacement, matchCase), *expected)
                << "handed over: `" << pattern << "` by `" << replacement << "` in `" << text << "`";
        } catch (const EAssertionFailed&) {
            ASSERT_FALSE(expected.has_value()) << "`" << pattern << "` in `" << text << "` raised";
        }
    }
}

// ReplaceAllTexts against the plain loop: at each position from the left, the first pair
// whose searched text stands there is replaced and the walk goes on behind it.
TEST(DifferentialTexts, ReplaceAllTextsAgreesWithThePlainLoop) {
    RandomStrings random(5);
    for (int round = 0; round < 20000; ++round) {
        const std::string text = random.From("abc", 12);
        std::vector<TTextReplacement> pairs(1 + random.Below(3));
        for (TTextReplacement& pair : pairs) pair = {random.From("abc", 3), random.From("abc", 4)};
        std::string expected;
        for (std::size_t p = 0; p < text.size();) {
            const auto here = std::find_if(pairs.begin(), pairs.end(), [&](const TTextReplacement& pair) {
                return !pair.Searched.empty() && text.compare(p, pair.Searched.size(), pair.Searched) == 0;
            });
            if (here == pairs.end()) {
                expected += text[p++];
            } else {
                expected += here->Replacement;
                p += here->Searched.size();
            }
        }
        ASSERT_EQ(ReplaceAllTexts(text, pairs), expected)
            << "in `" << text << "`, first `" << pairs[0].Searched << "`";
    }
}

// ReplaceAllText against the plain loop: the whole result searched again after each shorter
// replacement, the search resumed behind each other one.
TEST(DifferentialTexts, ReplaceAllTextAgreesWithThePlainLoop) {
    RandomStrings random(6);
    for (int round = 0; round < 20000; ++round) {
        const std::string text = random.From("ab,", 12);
        const std::string searched = random.From("ab,", 3), replacement = random.From("ab,", 4);
        std::string expected = text;
        const bool restart = replacement.size() < searched.size();
        if (!searched.empty())
            for (std::size_t p = expected.find(searched); p != std::string::npos;
                 p = expected.find(searched, restart ? 0 : p + replacement.size()))
                expected.replace(p, searched.size(), replacement);
        ASSERT_EQ(ReplaceAllText(text, searched, replacement), expected)
            << "`" << searched << "` by `" << replacement << "` in `" << text << "`";
    }
}

} // namespace
} // namespace halvix
