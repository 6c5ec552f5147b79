// The unit strutils: a small pattern language compiled to items, a backtracking
// matcher over the compiled items, and replace-all routines built on them.
// Positions count from 1; 0 means none. Failures are halvix::Exception values.
#pragma once

#include "platform/core/Exception.h"

#include <string>
#include <vector>

namespace halvix {

// Compiling (the item layout is documented in strutils/PatternItems.h).
std::string CompilePattern(const std::string& pattern, int start);
std::string CompileSet(const std::string& pattern, int& pos);
char ReadPatternChar(const std::string& pattern, int& pos);

// Matching a compiled pattern.
int FindPattern(const std::string& text, int start, const std::string& compiled, bool matchCase, int& length);
int MatchHere(const std::string& text, int textPos, const std::string& compiled, int itemPos, bool matchCase);
bool MatchItem(const std::string& text, int& textPos, const std::string& compiled, int itemPos,
               bool matchCase);
int ItemLength(const std::string& compiled, int itemPos);
bool InSet(char c, const std::string& compiled, int countPos, bool matchCase);
bool SameChar(char a, char b, bool matchCase);

// Replacing.
// A text handed over is edited in place; a text only lent is read, and the result is a
// new string (a long text with few matches is then not copied first).
std::string ReplaceAllPattern(std::string&& text, const std::string& pattern, const std::string& replacement,
                              bool matchCase);
std::string ReplaceAllPattern(const std::string& text, const std::string& pattern,
                              const std::string& replacement, bool matchCase);
std::string ReplacePatterns(std::string text, const std::vector<std::string>& patterns,
                            const std::vector<std::string>& replacements, bool matchCase);

// A plain text to replace, and what replaces it.
struct TTextReplacement {
    std::string Searched;
    std::string Replacement;
};

// Every occurrence of the searched texts replaced in one pass from the left: the first
// occurrence of any of them (the earlier pair where two begin at the same place), then the
// search resumes behind it. Inserted texts are never searched, so every occurrence in text
// is replaced once, whatever the replacements hold. Empty searched texts are never found.
std::string ReplaceAllTexts(const std::string& text, const std::vector<TTextReplacement>& pairs);
// Every occurrence of searched replaced, the result searched again from its start after each
// replacement, so that an occurrence a replacement forms with the text around it is replaced
// too. A replacement at least as long as searched could form a new occurrence for ever: then
// the search resumes behind each inserted text instead. An empty searched text is never found.
std::string ReplaceAllText(std::string text, const std::string& searched, const std::string& replacement);

// The text percent-encoded byte by byte (UTF-8 text stays UTF-8 underneath): the unreserved
// characters of an address (letters, digits, "-", ".", "_", "~") are kept, every other byte,
// space included, becomes "%" and two capital hexadecimal digits.
std::string PercentEncode(const std::string& text);

} // namespace halvix
