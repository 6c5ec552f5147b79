// Replacing every occurrence of plain texts in one pass from left to right. After each
// replacement the search resumes behind the inserted text, so an inserted text is never
// searched: each occurrence in the original text is replaced exactly once, whatever the
// replacement holds, and the routine always ends.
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

std::string ReplaceAllText(std::string text, const std::string& searched, const std::string& replacement) {
    if (searched.empty() || text.find(searched) == std::string::npos) return text;
    return ReplaceAllTexts(text, {{searched, replacement}});
}

} // namespace halvix
