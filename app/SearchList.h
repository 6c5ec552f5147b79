// The search list and the clipboard history as plain text routines: a line of the search
// list is caption "=" address template, where the placeholder stands for the query; the
// history is a list of searched texts, newest first. The form (frmuProperties) uses them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace halvix {

class TStrings;

// The placeholder for the query as it is, and the one for the query percent-encoded. The
// second is the first in braces, as URI templates write an encoded expansion: raw braces
// have no place in an address, so no working template holds it by accident, and as both
// are replaced in one pass, neither can be formed from the other or from the query.
inline constexpr char SearchPlaceholder[] = "xxyyzz";
inline constexpr char EncodedSearchPlaceholder[] = "{xxyyzz}";
inline constexpr int ClipboardHistoryBound = 15;

// The text with every occurrence of oldText replaced by newText. The search resumes behind each
// inserted newText, so every occurrence in text gets newText once, whatever newText holds.
std::string ReplaceAllOccurrences(std::string text, std::string oldText, std::string newText);
// The address of a search: the template with each "{xxyyzz}" replaced by the query
// percent-encoded and each "xxyyzz" by the query as it is, in one pass from the left.
std::string SearchAddress(const std::string& searchTemplate, const std::string& query);

// The text before the line's first "="; empty when the line has none or starts with it.
std::string SearchCaption(std::string_view line);
// The template of the first line whose caption equals Caption in the user's case-blind
// comparison; empty when no line has it.
std::string FindSearchTemplate(const TStrings& lines, std::string_view caption);
// Appends each line whose caption (in the user's case-blind comparison) and address are
// not in the list yet; returns how many were appended.
int AddSearchLines(TStrings& lines, const std::vector<std::string>& added);
// Puts Text at the top of the history, drops the first case-blind equal entry below it,
// then drops the last entry if the history holds more than the bound.
void AddToClipboardHistory(TStrings& history, const std::string& text);

} // namespace halvix
