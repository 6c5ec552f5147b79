// Replacing every match of a pattern, and pairs of patterns in turn. The pattern is
// compiled once per call. The search resumes after each replacement, seeing the rest of
// the text as it would in the working text.
#include "strutils/PatternMatcher.h"
#include "strutils/strutils.h"

#include <cstring>

namespace halvix {

namespace {

constexpr const char* UnitName = "strutils";
constexpr int ZeroLengthMatchLine = 70;
constexpr int ListLengthsLine = 82;

// The working text of a replacement: the part already done, followed by the text from
// Resume on. When the text may be written, the done part is written over it while it is
// no longer than what it replaces, so the usual replacement needs no second string; when
// it would overtake the unread text, or the text is only lent, it goes to a string of its
// own.
class TWorkingText {
public:
    explicit TWorkingText(std::string& text) : FText(text), FWritable(&text) {}
    explicit TWorkingText(const std::string& text) : FText(text) {}

    int Resume = 1;

    bool DoneIsEmpty() const { return FSeparate ? FOut.empty() : FWritten == 0; }

    // Replaces the length characters at pos, which lies at or after Resume.
    void Replace(int pos, int length, const std::string& replacement) {
        const auto gapStart = static_cast<std::size_t>(Resume - 1);
        const auto gap = static_cast<std::size_t>(pos - Resume);
        const auto matchEnd = static_cast<std::size_t>(pos - 1 + length);
        if (!FSeparate && (!FWritable || FWritten + gap + replacement.size() > matchEnd)) {
            FOut.reserve(FText.size() + replacement.size());
            FOut.assign(FText, 0, FWritten);
            FSeparate = true;
        }
        if (FSeparate) {
            FOut.append(FText, gapStart, gap);
            FOut += replacement;
        } else {
            char* data = FWritable->data();
            if (FWritten != gapStart) std::memmove(data + FWritten, data + gapStart, gap);
            std::memcpy(data + FWritten + gap, replacement.data(), replacement.size());
            FWritten += gap + replacement.size();
        }
        Resume = pos + length;
    }

    // The whole working text.
    std::string Finish() {
        const auto rest = static_cast<std::size_t>(Resume - 1);
        if (FSeparate) return std::move(FOut.append(FText, rest));
        if (!FWritable) return FText; // nothing was replaced
        if (FWritten != rest) {
            std::memmove(FWritable->data() + FWritten, FWritable->data() + rest, FText.size() - rest);
            FWritable->resize(FWritten + FText.size() - rest);
        }
        return std::move(*FWritable);
    }

private:
    const std::string& FText;
    std::string* FWritable = nullptr; // the text, when it may be written over
    std::size_t FWritten = 0;         // the done part's length while it lives in the text
    bool FSeparate = false;
    std::string FOut;
};

// Replaces every match in the working text of `text`. The next search starts at Resume.
// The matcher reads nothing before its start except for "^", which holds there only while
// the done part is still empty.
std::string ReplaceAll(const std::string& text, TWorkingText& work, const std::string& pattern,
                       const std::string& replacement, bool matchCase) {
    const std::string compiled = CompilePattern(pattern, 1);
    const TPatternMatcher matcher(compiled, matchCase);
    const TMatchText whole = WholeText(text);
    int length = 0;
    for (int p = matcher.Find(whole, 1, length); p > 0;) {
        if (length < 1) throw EAssertionFailed(UnitName, ZeroLengthMatchLine);
        work.Replace(p, length, replacement);
        const TMatchText rest{whole.Data, whole.Length, work.DoneIsEmpty() ? work.Resume : 0};
        p = matcher.Find(rest, work.Resume, length);
    }
    return work.Finish();
}

} // namespace

std::string ReplaceAllPattern(std::string&& text, const std::string& pattern, const std::string& replacement,
                              bool matchCase) {
    TWorkingText work(text);
    return ReplaceAll(text, work, pattern, replacement, matchCase);
}

std::string ReplaceAllPattern(const std::string& text, const std::string& pattern,
                              const std::string& replacement, bool matchCase) {
    TWorkingText work(text);
    return ReplaceAll(text, work, pattern, replacement, matchCase);
}

std::string ReplacePatterns(std::string text, const std::vector<std::string>& patterns,
                            const std::vector<std::string>& replacements, bool matchCase) {
    if (patterns.size() != replacements.size()) throw EAssertionFailed(UnitName, ListLengthsLine);
    for (std::size_t i = 0; i < patterns.size(); ++i)
        text = ReplaceAllPattern(std::move(text), patterns[i], replacements[i], matchCase);
    return text;
}

} // namespace halvix
