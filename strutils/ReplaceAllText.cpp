// Replacing every occurrence of a plain text. After a replacement the search starts
// again at position 1, so occurrences that a replacement forms with the text before it
// are replaced too. Where that could go on for ever (a replacement longer than the
// searched text, or one containing it) the search resumes after the replacement instead.
#include "strutils/strutils.h"

#include <cstring>

namespace halvix {

namespace {

bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && std::memcmp(s.data() + s.size() - tail.size(), tail.data(), tail.size()) == 0;
}

// Restarting at position 1 finds the leftmost occurrence each time. All occurrences have
// the same length, so the leftmost is also the one that ends first: feeding the working
// text byte by byte into `out` and replacing as soon as `out` ends with the searched text
// gives the same result in one pass. A replacement is fed in again ahead of what follows.
std::string ReplaceRestarting(const std::string& text, const std::string& searched, const std::string& replacement)
{
    std::string out;
    out.reserve(text.size());
    std::vector<std::size_t> pending; // read positions in replacements still being fed, innermost last
    std::size_t next = 0;
    for (;;) {
        char c;
        if (!pending.empty()) {
            c = replacement[pending.back()++];
            if (pending.back() == replacement.size())
                pending.pop_back();
        } else if (next < text.size()) {
            c = text[next++];
        } else {
            return out;
        }
        out += c;
        if (EndsWith(out, searched)) {
            out.resize(out.size() - searched.size());
            if (!replacement.empty())
                pending.push_back(0);
        }
    }
}

std::string ReplaceResuming(const std::string& text, const std::string& searched, const std::string& replacement)
{
    std::string out;
    std::size_t from = 0;
    for (std::size_t p = text.find(searched); p != std::string::npos; p = text.find(searched, from)) {
        out.append(text, from, p - from);
        out += replacement;
        from = p + searched.size();
    }
    out.append(text, from);
    return out;
}

} // namespace

std::string ReplaceAllText(std::string text, const std::string& searched, const std::string& replacement)
{
    if (searched.empty() || text.find(searched) == std::string::npos)
        return text;
    const bool restartEnds = replacement.size() <= searched.size() && replacement.find(searched) == std::string::npos;
    return restartEnds ? ReplaceRestarting(text, searched, replacement) : ReplaceResuming(text, searched, replacement);
}

} // namespace halvix
