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
int FindPattern(const std::string& text, int start, const std::string& compiled, bool MatchCase, int& length);
int MatchHere(const std::string& text, int textPos, const std::string& compiled, int itemPos, bool MatchCase);
bool MatchItem(const std::string& text, int& textPos, const std::string& compiled, int itemPos, bool MatchCase);
int ItemLength(const std::string& compiled, int itemPos);
bool InSet(char c, const std::string& compiled, int countPos, bool MatchCase);
bool SameChar(char a, char b, bool MatchCase);

// Replacing.
std::string ReplaceAllPattern(std::string text, const std::string& pattern, const std::string& replacement,
                              bool MatchCase);
std::string ReplacePatterns(std::string text, const std::vector<std::string>& patterns,
                            const std::vector<std::string>& replacements, bool MatchCase);
std::string ReplaceAllText(std::string text, const std::string& searched, const std::string& replacement);

} // namespace halvix
