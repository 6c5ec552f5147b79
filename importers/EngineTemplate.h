// Address templates of other programs as Halvix reads them, and captions fit for a line of
// the search list. OpenSearch syntax (Chromium, Firefox, description files): {searchTerms}
// becomes {xxyyzz} (the query percent-encoded), {google:unescapedSearchTerms} xxyyzz (the
// query as it is), {inputEncoding} and {outputEncoding} UTF-8, {google:baseURL} Google's
// documented address, other {google:...} extras nothing, as Chromium fills them when it
// has nothing to add; an optional {name?} goes with its "name=". KDE syntax: \{@} becomes
// {xxyyzz} and \{0} xxyyzz. Any other placeholder is a reason not to take the engine.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace halvix {

enum class TTemplateSyntax { OpenSearch, Kde };

// The address, or why the template cannot be taken (Problem not empty).
struct TMappedTemplate {
    std::string Address;
    std::string Problem;
};

inline constexpr std::size_t MaxAddressLength = 8192;
inline constexpr std::size_t MaxCaptionLength = 100;
inline constexpr char GoogleBaseUrl[] = "https://www.google.com/";

TMappedTemplate MapTemplate(std::string_view raw, TTemplateSyntax syntax);

// The caption as a search-list line can hold it: each "=" becomes "-", line breaks, tabs
// and other control characters become spaces, runs of spaces one, no space at either end,
// and at most MaxCaptionLength bytes (cut between characters). Empty when nothing is left.
std::string CleanCaption(std::string_view raw);

} // namespace halvix
