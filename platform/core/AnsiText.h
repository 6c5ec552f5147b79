// Comparison of texts without regard to case in the user's locale, for texts that people
// write (captions, queries), as opposed to the identifiers that TextCompare.h folds. Texts
// are UTF-8: each character is folded with the locale's upper-case mapping; bytes that are
// no valid UTF-8 compare as they are.
#pragma once

#include <string_view>

namespace halvix {

// <0, 0 or >0 as a is before, equal to or after b once both are case folded.
int AnsiCompareText(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);

} // namespace halvix
