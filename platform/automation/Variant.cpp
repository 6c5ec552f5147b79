// Variant construction, conversions between kinds and the late-bound member access.
#include "platform/automation/Variant.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/automation/Dispatch.h"
#include "platform/core/Conversions.h"

namespace halvix {

namespace {

// The result is a view into the caller's text, not a copy, so that text must outlive it.
std::string_view Trim(std::string_view s) {
    const char* blanks = " \t\r\n";
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// Succeeds only if the whole trimmed text is a decimal integer that fits in 64 bits, so "12a" and
// "1.5" are refused. A caller must ignore value on failure: "12a" has already stored 12 in it.
bool ParseInt64(std::string_view s, int64_t& value) {
    s = Trim(s);
    // std::from_chars takes a minus sign but no plus sign, so "+7" needs its sign dropped first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

bool ParseDouble(std::string_view s, double& value) { return TryStrToFloat(Trim(s), value); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only; the bytes of other UTF-8 characters must match exactly.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// A single shows the 7 significant digits it holds, in the platform's general format.
std::string FormatSingle(double value) {
    // A single is held widened to double, where 0.1 has become 0.10000000149. Printing 7 digits
    // gives "0.1", and reading that back gives the double nearest to 0.1 for FloatToStr to format.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", value);
    double rounded = value;
    std::from_chars(buffer, buffer + std::strlen(buffer), rounded);
    return FloatToStr(rounded);
}

// Works on integers throughout, so no digit is lost to floating point: 12500 gives "1.25", 30000
// gives "3" and -5 gives "-0.0005".
std::string FormatCurrency(int64_t tenThousandths) {
    const bool negative = tenThousandths < 0;
    // Negating as unsigned keeps the lowest int64_t valid, whose magnitude has no signed
    // counterpart.
    const uint64_t magnitude = negative ? 0 - uint64_t(tenThousandths) : uint64_t(tenThousandths);
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 10000);
    // Adding 10000 and cutting the leading 1 keeps the zeros in front: a remainder of 15 becomes
    // "10015", then "0015".
    std::string fraction = std::to_string(magnitude % 10000 + 10000).substr(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return fraction.empty() ? text : text + "." + fraction;
}

// "YYYY-MM-DD", with " HH:MM:SS" when the value has a time of day.
std::string FormatDate(double days) {
    using namespace std::chrono;
    double whole = std::trunc(days);
    // The fraction counts forward from midnight even when the day number is negative, hence fabs:
    // -1.25 is 06:00:00 on 29 December 1899.
    long seconds = std::lround(std::fabs(days - whole) * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += days < 0 ? -1 : 1;
    }
    const year_month_day date{sys_days{1899y / December / 30} + std::chrono::days{long(whole)}};
    char buffer[48];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", int(date.year()), unsigned(date.month()),
                          unsigned(date.day()));
    if (seconds != 0)
        std::snprintf(buffer + n, sizeof buffer - n, " %02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    return buffer;
}

// Expects a code point up to 0x10FFFF that is no surrogate, as Utf16ToUtf8 ensures. The lead byte
// tells the length and each following byte carries 6 bits: U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate counts only with a low one right behind it; the size test keeps the
        // look ahead inside the text.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // Each half carries 10 bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // increment also consumes the low half, which would otherwise be read again as a lone
            // surrogate.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

// The kinds whose stored int64_t is the plain number. Boolean, currency and error also store an
// int64_t but are left out, because callers must treat them differently.
bool IsIntegerKind(TVarType t) {
    switch (t) {
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
        return true;
    default:
        return false;
    }
}

} // namespace

EVariantTypeCastError::EVariantTypeCastError(TVarType from, TVarType to)
    : EVariantError("Could not convert variant of type (" + VarTypeAsText(from) + ") into type (" +
                    VarTypeAsText(to) + ")") {}

EVariantOverflowError::EVariantOverflowError(TVarType from, TVarType to)
    : EVariantError("Overflow while converting variant of type (" + VarTypeAsText(from) + ") into type (" +
                    VarTypeAsText(to) + ")") {}

// Nothing checks that the tag and the stored alternative agree. A mismatch would surface later as
// std::bad_variant_access in the conversions, so each factory below must pass the alternative that
// its kind is read with.
Variant::Variant(
    TVarType type,
    std::variant<std::monostate, int64_t, double, std::string, std::u16string, IDispatchRef> value)
    : FType(type), FValue(std::move(value)) {}

// True is stored as -1, so it converts to the integer -1 and to the currency amount -10000
// ten-thousandths.
Variant::Variant(bool value) : FType(varBoolean), FValue(int64_t(value ? VARIANT_TRUE : VARIANT_FALSE)) {}
Variant::Variant(int32_t value) : FType(varInteger), FValue(int64_t(value)) {}
Variant::Variant(double value) : FType(varDouble), FValue(value) {}
// Without this overload a string literal would choose the bool constructor, since pointer to bool
// is a built-in conversion. A null pointer gives the empty text.
Variant::Variant(const char* value) : FType(varString), FValue(std::string(value ? value : "")) {}
Variant::Variant(std::string value) : FType(varString), FValue(std::move(value)) {}
Variant::Variant(IDispatchRef object) : FType(varDispatch), FValue(std::move(object)) {}

// Holds the same std::monostate as an empty variant; only the tag tells them apart. The numeric
// conversions turn Empty into zero but raise for Null.
Variant Variant::Null() { return Variant(varNull, std::monostate{}); }
Variant Variant::Smallint(int16_t value) { return Variant(varSmallint, int64_t(value)); }
Variant Variant::ShortInt(int8_t value) { return Variant(varShortInt, int64_t(value)); }
Variant Variant::Byte(uint8_t value) { return Variant(varByte, int64_t(value)); }
Variant Variant::Word(uint16_t value) { return Variant(varWord, int64_t(value)); }
Variant Variant::LongWord(uint32_t value) { return Variant(varLongWord, int64_t(value)); }
Variant Variant::Int64(int64_t value) { return Variant(varInt64, value); }
Variant Variant::Single(float value) { return Variant(varSingle, double(value)); }
Variant Variant::Currency(int64_t tenThousandths) { return Variant(varCurrency, tenThousandths); }
Variant Variant::Date(double days) { return Variant(varDate, days); }
Variant Variant::OleStr(std::u16string value) { return Variant(varOleStr, std::move(value)); }
Variant Variant::Error(int32_t code) { return Variant(varError, int64_t(code)); }

// Round half to even, as automation does, and refuse what does not fit in 64 bits.
int64_t Variant::IntegerFromFloat(double value, TVarType to) const {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    // The upper bound is exclusive because 2^63 itself does not fit. The test is written as a
    // negation so that NaN, which fails both comparisons, is refused too.
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
        throw EVariantOverflowError(FType, to);
    return int64_t(rounded);
}

// Null, error and object variants raise a cast error, as does text that is no number.
int64_t Variant::AsInt64() const {
    if (FType == varEmpty) return 0;
    if (IsIntegerKind(FType) || FType == varBoolean) return std::get<int64_t>(FValue);
    switch (FType) {
    case varSingle:
    case varDouble:
    case varDate:
        return IntegerFromFloat(std::get<double>(FValue), varInt64);
    case varCurrency:
        return IntegerFromFloat(double(std::get<int64_t>(FValue)) / 10000.0, varInt64);
    case varString:
    case varOleStr: {
        const std::string text = AsString();
        int64_t whole;
        // Whole numbers are tried first because a double would round long ones: "9007199254740993"
        // survives only this way. Text such as "2.5" goes on to the double and gives 2.
        if (ParseInt64(text, whole)) return whole;
        double number;
        if (ParseDouble(text, number)) return IntegerFromFloat(number, varInt64);
        break;
    }
    default:
        break;
    }
    throw EVariantTypeCastError(FType, varInt64);
}

// Converts through AsInt64, then narrows: a double of 3e9 passes the 64-bit step and overflows
// here.
int32_t Variant::AsInteger() const {
    int64_t value;
    try {
        value = AsInt64();
    } catch (const EVariantTypeCastError&) {
        // Raised anew so that the message names Integer, the kind the caller asked for, instead of
        // Int64.
        throw EVariantTypeCastError(FType, varInteger);
    } catch (const EVariantOverflowError&) {
        throw EVariantOverflowError(FType, varInteger);
    }
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw EVariantOverflowError(FType, varInteger);
    return int32_t(value);
}

double Variant::AsDouble() const {
    if (FType == varEmpty) return 0.0;
    // An Int64 beyond 2^53 may lose its lowest digits here.
    if (IsIntegerKind(FType) || FType == varBoolean) return double(std::get<int64_t>(FValue));
    switch (FType) {
    case varSingle:
    case varDouble:
    case varDate:
        return std::get<double>(FValue);
    case varCurrency:
        return double(std::get<int64_t>(FValue)) / 10000.0;
    case varString:
    case varOleStr: {
        double number;
        if (ParseDouble(AsString(), number)) return number;
        break;
    }
    default:
        break;
    }
    throw EVariantTypeCastError(FType, varDouble);
}

// Currency and integer kinds stay in integer arithmetic and are exact; the other kinds pass
// through a double and are rounded half to even.
int64_t Variant::AsCurrency() const {
    if (FType == varCurrency) return std::get<int64_t>(FValue);
    if (IsIntegerKind(FType) || FType == varBoolean || FType == varEmpty) {
        const int64_t whole = FType == varEmpty ? 0 : std::get<int64_t>(FValue);
        // Tested before multiplying, since signed overflow would be undefined. The largest whole
        // amount accepted is 922337203685477.
        if (whole > INT64_MAX / 10000 || whole < INT64_MIN / 10000)
            throw EVariantOverflowError(FType, varCurrency);
        return whole * 10000;
    }
    double amount;
    try {
        // AsDouble raises only cast errors, so no overflow needs translating here.
        amount = AsDouble();
    } catch (const EVariantTypeCastError&) {
        throw EVariantTypeCastError(FType, varCurrency);
    }
    return IntegerFromFloat(amount * 10000.0, varCurrency);
}

// Text may be "true" or "false" in any case with blanks around it, or a number: "2" is true, "0"
// is false and "yes" raises.
bool Variant::AsBoolean() const {
    if (FType == varString || FType == varOleStr) {
        const std::string text = AsString();
        if (EqualsIgnoringCase(Trim(text), "true")) return true;
        if (EqualsIgnoringCase(Trim(text), "false")) return false;
        double number;
        if (ParseDouble(text, number)) return number != 0.0;
        throw EVariantTypeCastError(FType, varBoolean);
    }
    // Compared without rounding, so 0.4 is true although AsInteger makes it 0.
    if (FType == varSingle || FType == varDouble || FType == varDate) return std::get<double>(FValue) != 0.0;
    if (FType == varEmpty) return false;
    if (IsIntegerKind(FType) || FType == varBoolean || FType == varCurrency)
        return std::get<int64_t>(FValue) != 0;
    throw EVariantTypeCastError(FType, varBoolean);
}

// Null, error and object variants have no text and raise; VarToStr and VarDump deal with Null
// before coming here.
std::string Variant::AsString() const {
    if (IsIntegerKind(FType)) return std::to_string(std::get<int64_t>(FValue));
    switch (FType) {
    case varEmpty:
        return {};
    case varString:
        return std::get<std::string>(FValue);
    case varOleStr:
        return Utf16ToUtf8(std::get<std::u16string>(FValue));
    case varBoolean:
        return std::get<int64_t>(FValue) ? "True" : "False";
    case varSingle:
        return FormatSingle(std::get<double>(FValue));
    case varDouble:
        return FloatToStr(std::get<double>(FValue));
    case varCurrency:
        return FormatCurrency(std::get<int64_t>(FValue));
    case varDate:
        return FormatDate(std::get<double>(FValue));
    default:
        throw EVariantTypeCastError(FType, varString);
    }
}

// A null result means either an empty variant or an object variant without an object. Otherwise
// the caller shares ownership of the object.
IDispatchRef Variant::AsDispatch() const {
    if (FType == varDispatch) return std::get<IDispatchRef>(FValue);
    if (FType == varEmpty) return nullptr;
    throw EVariantTypeCastError(FType, varDispatch);
}

// Const because the write goes to the held object; the variant itself stays as it is.
void Variant::Set(const std::string& name, const Variant& value) const {
    DispatchInvoke(*this, name, TInvokeKind::PropertyPut, {value});
}

Variant Variant::Get(const std::string& name) const {
    return DispatchInvoke(*this, name, TInvokeKind::PropertyGet, {});
}

Variant Variant::Call(const std::string& name, const std::vector<Variant>& args) const {
    return DispatchInvoke(*this, name, TInvokeKind::Method, args);
}

// Nothing is converted first: Integer 1 differs from Int64 1 and from Double 1.0. Empty and Null
// differ by tag alone.
bool Variant::operator==(const Variant& other) const {
    return FType == other.FType && FValue == other.FValue;
}

bool VarIsClear(const Variant& v) {
    // The tag is tested first, so AsDispatch cannot raise here. Null does not count as clear.
    return v.VarType() == varEmpty || (v.VarType() == varDispatch && v.AsDispatch() == nullptr);
}

std::string VarToStr(const Variant& v) { return v.VarType() == varNull ? std::string() : v.AsString(); }

// Answers for unlisted codes too, as the conversion errors call it while building their messages.
std::string VarTypeAsText(TVarType type) {
    switch (type) {
    case varEmpty:
        return "Empty";
    case varNull:
        return "Null";
    case varSmallint:
        return "Smallint";
    case varInteger:
        return "Integer";
    case varSingle:
        return "Single";
    case varDouble:
        return "Double";
    case varCurrency:
        return "Currency";
    case varDate:
        return "Date";
    case varOleStr:
        return "OleStr";
    case varDispatch:
        return "Dispatch";
    case varError:
        return "Error";
    case varBoolean:
        return "Boolean";
    case varVariant:
        return "Variant";
    case varUnknown:
        return "Unknown";
    case varShortInt:
        return "ShortInt";
    case varByte:
        return "Byte";
    case varWord:
        return "Word";
    case varLongWord:
        return "LongWord";
    case varInt64:
        return "Int64";
    case varString:
        return "String";
    default:
        return "$" + std::to_string(type);
    }
}

// Kinds that AsString refuses are answered here first, so a dump does not raise for them. String
// and OleStr look alike in the result.
std::string VarDump(const Variant& v) {
    switch (v.VarType()) {
    case varEmpty:
        return "Empty";
    case varNull:
        return "Null";
    case varDispatch:
        return v.AsDispatch() ? "<object>" : "<no object>";
    case varError:
        return "Error(" + std::to_string(std::get<int64_t>(v.FValue)) + ")";
    case varString:
    case varOleStr:
        break;
    default:
        return v.AsString();
    }
    std::string out = "\"";
    // Read as unsigned so that bytes from 0x80 up print as two hex digits instead of a
    // sign-extended number. A newline becomes \x0A, which keeps the dump on one line.
    for (unsigned char c : v.AsString()) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c >= 0x7F) {
            // Room for the backslash, the x, two digits and the terminator.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

} // namespace halvix
