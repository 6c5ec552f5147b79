// Replacing every occurrence of plain texts. ReplaceAllTexts makes one pass from left to right
// and resumes behind each inserted text, so an inserted text is never searched. ReplaceAllText
// searches the whole result again after each replacement, as long as that is sure to end.
#include "strutils/strutils.h"

namespace halvix {

namespace {

// Where pair i's searched text occurs first from `from` on, or npos; never for an empty one.
std::size_t Occurrence(const std::string& text, const TTextReplacement& pair, std::size_t from) {
    return pair.Searched.empty() ? std::string::npos : text.find(pair.Searched, from);
}

} // namespace

// next[i] is the next occurrence of pair i at or after `from`; it is looked for again only
// once a replacement has passed it, so the text is scanned about once per pair.
std::string ReplaceAllTexts(const std::string& text, const std::vector<TTextReplacement>& pairs) {
    std::vector<std::size_t> next(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) next[i] = Occurrence(text, pairs[i], 0);
    std::string out;
    std::size_t from = 0;
    for (;;) {
        std::size_t first = pairs.size(); // the pair occurring first; the earlier one on a tie
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            if (next[i] != std::string::npos && next[i] < from) next[i] = Occurrence(text, pairs[i], from);
            if (next[i] != std::string::npos && (first == pairs.size() || next[i] < next[first])) first = i;
        }
        if (first == pairs.size()) return out.append(text, from);
        out.append(text, from, next[first] - from);
        out += pairs[first].Replacement;
        from = next[first] + pairs[first].Searched.size();
    }
}

// A shorter replacement shrinks the text each time, so searching it again from the start
// ends; an occurrence it forms with the text before it is replaced too ("aab", "ab" by "b"
// gives "b"). No occurrence can start earlier than one searched text's length before the
// replacement, as the text there is as it was, so the search restarts there. A replacement
// at least as long could form its own occurrence for ever: the search resumes behind it.
std::string ReplaceAllText(std::string text, const std::string& searched, const std::string& replacement) {
    if (searched.empty()) return text;
    const bool shrinks = replacement.size() < searched.size();
    for (std::size_t at = text.find(searched); at != std::string::npos;) {
        text.replace(at, searched.size(), replacement);
        const std::size_t from =
            shrinks ? (at + 1 > searched.size() ? at + 1 - searched.size() : 0) : at + replacement.size();
        at = text.find(searched, from);
    }
    return text;
}

} // namespace halvix
