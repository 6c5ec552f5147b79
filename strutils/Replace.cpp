// Replacing every match of a pattern, and pairs of patterns in turn. The pattern is
// compiled once per call. The result is built piece by piece; the search resumes after
// each replacement, seeing the rest of the text as it would in the working text.
#include "strutils/PatternMatcher.h"
#include "strutils/strutils.h"

namespace halvix {

namespace {

constexpr const char* UnitName = "strutils";
constexpr int ZeroLengthMatchLine = 70;
constexpr int ListLengthsLine = 82;

} // namespace

// The working text at any moment is `out` followed by the text from `resume` on, and the
// next search starts at `resume`. The matcher reads nothing before its start except for
// "^", which holds there only while `out` is still empty.
std::string ReplaceAllPattern(std::string text, const std::string& pattern, const std::string& replacement,
                              bool MatchCase)
{
    const std::string compiled = CompilePattern(pattern, 1);
    const TPatternMatcher matcher(compiled, MatchCase);
    const TMatchText whole = WholeText(text);
    std::string out;
    int resume = 1;
    int length = 0;
    for (int p = matcher.Find(whole, 1, length); p > 0;) {
        if (length < 1)
            throw EAssertionFailed(UnitName, ZeroLengthMatchLine);
        if (out.empty())
            out.reserve(text.size() + replacement.size()); // grows once, if at all, for shorter replacements
        out.append(text, static_cast<std::size_t>(resume - 1), static_cast<std::size_t>(p - resume));
        out += replacement;
        resume = p + length;
        const TMatchText rest{whole.Data, whole.Length, out.empty() ? resume : 0};
        p = matcher.Find(rest, resume, length);
    }
    if (resume == 1)
        return text;
    out.append(text, static_cast<std::size_t>(resume - 1));
    return out;
}

std::string ReplacePatterns(std::string text, const std::vector<std::string>& patterns,
                            const std::vector<std::string>& replacements, bool MatchCase)
{
    if (patterns.size() != replacements.size())
        throw EAssertionFailed(UnitName, ListLengthsLine);
    for (std::size_t i = 0; i < patterns.size(); ++i)
        text = ReplaceAllPattern(std::move(text), patterns[i], replacements[i], MatchCase);
    return text;
}

} // namespace halvix
