// Variant: the self-describing value of late-bound automation, tagged with the OLE
// type codes (varEmpty .. varInt64, and varString for the platform's byte string).
// Conversions between kinds follow the automation rules and fail with EVariantError;
// an object variant also reaches its object's members by name (Set, Get, Call).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Exception.h"

namespace halvix {

class IDispatch;
// A counted reference to an automation object; the last reference releases it.
using IDispatchRef = std::shared_ptr<IDispatch>;

using TVarType = uint16_t;
constexpr TVarType varEmpty = 0x0000;
constexpr TVarType varNull = 0x0001;
constexpr TVarType varSmallint = 0x0002;
constexpr TVarType varInteger = 0x0003;
constexpr TVarType varSingle = 0x0004;
constexpr TVarType varDouble = 0x0005;
constexpr TVarType varCurrency = 0x0006;
constexpr TVarType varDate = 0x0007;
constexpr TVarType varOleStr = 0x0008;
constexpr TVarType varDispatch = 0x0009;
constexpr TVarType varError = 0x000A;
constexpr TVarType varBoolean = 0x000B;
constexpr TVarType varVariant = 0x000C;
constexpr TVarType varUnknown = 0x000D;
constexpr TVarType varShortInt = 0x0010;
constexpr TVarType varByte = 0x0011;
constexpr TVarType varWord = 0x0012;
constexpr TVarType varLongWord = 0x0013;
constexpr TVarType varInt64 = 0x0014;
constexpr TVarType varString = 0x0100;

// A variant that cannot be converted to the asked kind, or an operation it does not allow.
class EVariantError : public Exception {
public:
    using Exception::Exception;
};
// "Could not convert variant of type (String) into type (Integer)".
class EVariantTypeCastError : public EVariantError {
public:
    EVariantTypeCastError(TVarType from, TVarType to);
};
// "Overflow while converting variant of type (Double) into type (Integer)".
class EVariantOverflowError : public EVariantError {
public:
    EVariantOverflowError(TVarType from, TVarType to);
};

// An OLE Boolean: all bits set for true.
constexpr int16_t VARIANT_TRUE = -1;
constexpr int16_t VARIANT_FALSE = 0;

class Variant {
public:
    Variant() = default; // empty
    Variant(bool value);
    Variant(int32_t value); // varInteger
    Variant(double value);
    Variant(const char* value); // varString
    Variant(std::string value);
    Variant(IDispatchRef object); // varDispatch, possibly holding no object

    static Variant Null();
    static Variant Smallint(int16_t value);
    static Variant ShortInt(int8_t value);
    static Variant Byte(uint8_t value);
    static Variant Word(uint16_t value);
    static Variant LongWord(uint32_t value);
    static Variant Int64(int64_t value);
    static Variant Single(float value);
    // The amount in ten-thousandths, as OLE currency stores it.
    static Variant Currency(int64_t tenThousandths);
    // Days since 30 December 1899; the fraction is the time of day.
    static Variant Date(double days);
    static Variant OleStr(std::u16string value);
    static Variant Error(int32_t code);

    TVarType VarType() const { return FType; }

    bool AsBoolean() const;
    int32_t AsInteger() const;
    int64_t AsInt64() const;
    double AsDouble() const;
    int64_t AsCurrency() const; // in ten-thousandths
    std::string AsString() const;
    IDispatchRef AsDispatch() const;

    // Late binding: the member is looked up by name on the held object at each call.
    void Set(const std::string& name, const Variant& value) const;
    Variant Get(const std::string& name) const;
    Variant Call(const std::string& name, const std::vector<Variant>& args = {}) const;

    // Same type code and same value (objects: the same object).
    bool operator==(const Variant& other) const;

    friend std::string VarDump(const Variant& v);

private:
    Variant(TVarType type,
            std::variant<std::monostate, int64_t, double, std::string, std::u16string, IDispatchRef> value);
    int64_t IntegerFromFloat(double value, TVarType to) const;

    TVarType FType = varEmpty;
    // Integer kinds, Boolean, error and currency use int64_t; single, double and date use double.
    std::variant<std::monostate, int64_t, double, std::string, std::u16string, IDispatchRef> FValue;
};

inline TVarType VarType(const Variant& v) { return v.VarType(); }
inline bool VarIsEmpty(const Variant& v) { return v.VarType() == varEmpty; }
inline bool VarIsNull(const Variant& v) { return v.VarType() == varNull; }
// Empty, or an object variant that holds no object: both mean "nothing there yet".
bool VarIsClear(const Variant& v);
// The text of the variant; Null gives the empty text instead of an error.
std::string VarToStr(const Variant& v);
// "Empty", "Integer", "String", ... as conversion errors name the types.
std::string VarTypeAsText(TVarType type);
// A readable one-line form for logs and test dumps: True, 42, 1.5, "text", Null, Empty, <object>.
std::string VarDump(const Variant& v);

} // namespace halvix
