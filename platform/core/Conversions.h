// Number and text conversions. Integers parse as the stored settings need them
// (blanks in front, decimal within 32 bits signed or "$" and up to eight hex digits);
// floating-point text always uses "." as its decimal point, whatever the locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace halvix {

// Blanks (character 32) in front; then an optional sign and decimal digits within the
// 32-bit signed range, or "$" and one to eight hexadecimal digits; nothing after them.
bool TryStrToInt(std::string_view s, int32_t& value);
// As TryStrToInt; raises EConvertError "'<s>' is not a valid integer value".
int32_t StrToInt(std::string_view s);
int32_t StrToIntDef(std::string_view s, int32_t defaultValue);
std::string IntToStr(int64_t value);

// General format: at most 15 significant digits, fixed notation unless the exponent
// is below -5 or at least 15 (then "1.5E20", "1E-7"), "." as decimal point.
std::string FloatToStr(double value);
// Optional blanks, optional sign, digits with an optional "." (at least one digit),
// an optional exponent "E"/"e" with optional sign and digits, optional blanks, end.
bool TryStrToFloat(std::string_view s, double& value);
// As TryStrToFloat; raises EConvertError "'<s>' is not a valid floating point value".
double StrToFloat(std::string_view s);

// True when s is a Pascal-style identifier: a letter or "_", then letters, digits, "_".
bool IsValidIdent(std::string_view s);

} // namespace halvix
