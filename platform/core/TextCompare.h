// Comparison of texts without regard to case. The letters a to z are taken as
// equal to their capitals and every other byte is compared exactly; this is the one
// place where the layer folds case (names of classes, properties, components, lines).
#pragma once

#include <string>
#include <string_view>

namespace halvix {

constexpr char UpCase(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
constexpr char LoCase(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);

// <0, 0 or >0 as a is before, equal to or after b, case folded; bytes compare unsigned.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);

} // namespace halvix
