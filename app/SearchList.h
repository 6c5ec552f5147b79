// The search list and the clipboard history as plain text routines: a line of the search
// list is caption "=" address template, where the placeholder stands for the query; the
// history is a list of searched texts, newest first. The form (frmuProperties) uses them.
#pragma once

#include <string>
#include <string_view>

namespace halvix {

class TStrings;

inline constexpr char SearchPlaceholder[] = "xxyyzz";
inline constexpr int ClipboardHistoryBound = 15;

// Text with every occurrence of Old replaced by New, searching again from the first
// character after each replacement (so an occurrence formed with the inserted text is
// replaced too); when New itself contains Old, the search resumes behind the inserted
// text instead, which fills each occurrence with New unchanged and always ends.
std::string ReplaceAllOccurrences(std::string Text, std::string Old, std::string New);

// The text before the line's first "="; empty when the line has none or starts with it.
std::string SearchCaption(std::string_view Line);
// The template of the first line whose caption equals Caption in the user's case-blind
// comparison; empty when no line has it.
std::string FindSearchTemplate(const TStrings& Lines, std::string_view Caption);
// Puts Text at the top of the history, drops the first case-blind equal entry below it,
// then drops the last entry if the history holds more than the bound.
void AddToClipboardHistory(TStrings& History, const std::string& Text);

} // namespace halvix
