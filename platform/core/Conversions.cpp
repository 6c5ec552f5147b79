/*
 * Converts integers and floating-point numbers to and from text and checks identifiers, keeping no
 * state between calls. The parsing sits in the two Try functions, which write their output
 * parameter only on success; the raising and defaulting variants wrap them, so the accepted syntax
 * is decided in one place. Integer digits are gathered in an unsigned or wider type and checked
 * before narrowing. Floating-point output first takes the digits and the exponent apart, then lays
 * them out in fixed or scientific notation.
 */
#include "platform/core/Conversions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/core/Exception.h"

namespace halvix {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Gives -1 for a character that is no hexadecimal digit, which ParseHex treats as failure.
int HexDigit(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

size_t SkipBlanks(std::string_view s, size_t i) {
    while (i < s.size() && s[i] == ' ') ++i;
    return i;
}

// "$" and one to eight hex digits, to the end; eight digits wrap to a negative value.
bool ParseHex(std::string_view digits, int32_t& value) {
    // Eight digits fill exactly 32 bits, so this limit keeps v from losing high digits; a lone "$"
    // arrives here as an empty string and fails.
    if (digits.empty() || digits.size() > 8) return false;
    uint32_t v = 0;
    for (char c : digits) {
        int d = HexDigit(c);
        if (d < 0) return false;
        v = v * 16 + uint32_t(d);
    }
    // $7FFFFFFF stays 2147483647, while $FFFFFFFF becomes -1.
    value = static_cast<int32_t>(v);
    return true;
}

bool ParseDecimal(std::string_view s, int32_t& value) {
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    int64_t v = 0;
    for (char c : s) {
        if (!IsDigit(c)) return false;
        v = v * 10 + (c - '0');
        // The bound is one above INT32_MAX because the sign is applied later and -2147483648 must
        // get through. Checking at each digit also keeps a long run of digits from overflowing v.
        if (v > int64_t(INT32_MAX) + 1) return false;
    }
    if (negative) v = -v;
    // Turns away 2147483648 without a minus sign, which the loop let pass.
    if (v > INT32_MAX || v < INT32_MIN) return false;
    value = static_cast<int32_t>(v);
    return true;
}

} // namespace

// A sign is understood only on the decimal path, so "-$10" fails at its "$". Blanks after the
// number fail too.
bool TryStrToInt(std::string_view s, int32_t& value) {
    s.remove_prefix(SkipBlanks(s, 0));
    if (!s.empty() && s[0] == '$') return ParseHex(s.substr(1), value);
    return ParseDecimal(s, value);
}

int32_t StrToInt(std::string_view s) {
    int32_t value = 0;
    if (!TryStrToInt(s, value)) throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
    return value;
}

// The default covers out-of-range text as well as empty or malformed text.
int32_t StrToIntDef(std::string_view s, int32_t defaultValue) {
    int32_t value = 0;
    return TryStrToInt(s, value) ? value : defaultValue;
}

std::string IntToStr(int64_t value) { return std::to_string(value); }

namespace {

// Fixed notation of the digits d1 d2 ... dn standing for d1.d2...dn * 10^exponent.
std::string FixedNotation(const std::string& digits, int exponent) {
    // Digits "15" with exponent -3 give two zeros after the point: "0.0015".
    if (exponent < 0) return "0." + std::string(size_t(-exponent - 1), '0') + digits;
    size_t intLength = size_t(exponent) + 1;
    // Digits "12" with exponent 3 need four places and become "1200", without a point; "12345"
    // with exponent 1 is split below into "12.345".
    if (digits.size() <= intLength) return digits + std::string(intLength - digits.size(), '0');
    return digits.substr(0, intLength) + "." + digits.substr(intLength);
}

std::string ScientificNotation(const std::string& digits, int exponent) {
    std::string mantissa = digits.substr(0, 1);
    if (digits.size() > 1) mantissa += "." + digits.substr(1);
    return mantissa + "E" + std::to_string(exponent);
}

} // namespace

std::string FloatToStr(double value) {
    // NaN and the infinities must leave here, as their text has no exponent to split off below.
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // Negative zero compares equal to zero, so it also gives "0" without a sign.
    if (value == 0) return "0";
    // Fifteen significant digits, correctly rounded, independent of the locale.
    char buffer[64];
    // Precision 14 means one digit before the point and fourteen after it. The sign is left out
    // here and put back at the end.
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
    std::string text(buffer, result.ptr);
    size_t e = text.find('e');
    int exponent = std::atoi(text.c_str() + e + 1);
    // For 1500 the text is "1.50000000000000e+03": skipping the point leaves fifteen digits, which
    // the loop trims to "15", and with exponent 3 the result is "1500".
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // The exponent is the one after rounding, so 999999999999999.9 has become 1E15 by now and
    // takes the scientific form.
    std::string body = (exponent >= 15 || exponent < -5) ? ScientificNotation(digits, exponent)
                                                         : FixedNotation(digits, exponent);
    return value < 0 ? "-" + body : body;
}

// The syntax is checked by hand before from_chars converts, so "inf" and "nan", which from_chars
// would take, fail for want of a digit.
bool TryStrToFloat(std::string_view s, double& value) {
    size_t i = SkipBlanks(s, 0);
    size_t end = s.size();
    while (end > i && s[end - 1] == ' ') --end;
    std::string_view t = s.substr(i, end - i);
    size_t p = 0;
    bool negative = false;
    if (p < t.size() && (t[p] == '+' || t[p] == '-')) negative = t[p++] == '-';
    size_t start = p, digits = 0;
    while (p < t.size() && IsDigit(t[p])) ++p, ++digits;
    if (p < t.size() && t[p] == '.') {
        ++p;
        while (p < t.size() && IsDigit(t[p])) ++p, ++digits;
    }
    // The count covers both sides of the point, so "5." and ".5" pass and "." alone does not.
    if (digits == 0) return false;
    if (p < t.size() && (t[p] == 'e' || t[p] == 'E')) {
        ++p;
        if (p < t.size() && (t[p] == '+' || t[p] == '-')) ++p;
        size_t expStart = p;
        while (p < t.size() && IsDigit(t[p])) ++p;
        // An exponent letter needs at least one digit after it: "1e" and "1e+" fail.
        if (p == expStart) return false;
    }
    if (p != t.size()) return false;
    // from_chars takes no "+" and, unlike strtod, ignores the locale.
    std::string number(t.substr(start));
    if (!number.empty() && number[0] == '.') number.insert(0, "0");
    double v = 0;
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    // A magnitude too large for a double, such as 1e999, is reported as an error here and does not
    // become infinity.
    if (ec != std::errc() || ptr != number.data() + number.size()) return false;
    value = negative ? -v : v;
    return true;
}

double StrToFloat(std::string_view s) {
    double value = 0;
    if (!TryStrToFloat(s, value))
        throw EConvertError("'" + std::string(s) + "' is not a valid floating point value");
    return value;
}

bool IsValidIdent(std::string_view s) {
    // Only ASCII letters count, so a name holding a byte of an accented UTF-8 letter is rejected.
    auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (s.empty() || !alpha(s[0])) return false;
    for (char c : s)
        if (!alpha(c) && !IsDigit(c)) return false;
    return true;
}

} // namespace halvix
