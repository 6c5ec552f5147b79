// Reading and writing published properties through class information, in the style of
// the original run-time library: find a property by name (own or ancestor's, without
// regard to case), list them sorted by name, and access them by kind. Every caller (the
// description reader, the persistor, the protector) goes through these functions.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ClassInfo.h"

namespace halvix {

class TObject;

// nullptr when the class (or the object's class) publishes no property of that name.
const TPropInfo* GetPropInfo(const TClassInfo& cls, std::string_view name);
const TPropInfo* GetPropInfo(const TObject* object, std::string_view name);
bool IsPublishedProp(const TObject* object, std::string_view name);

// All published properties of the class and its ancestors, sorted by name without regard
// to case. A property redeclared by a descendant appears once, as the descendant's.
std::vector<const TPropInfo*> GetPropList(const TClassInfo& cls);
// The same properties in declaration order, the root class's first.
std::vector<const TPropInfo*> GetDeclaredPropList(const TClassInfo& cls);

// The accessors raise EPropertyError for a property of another kind or one that cannot be
// written, and for an ordinal outside an enumeration or set. Ordinal covers tkInteger,
// tkEnumeration (Boolean: 0 False, 1 True) and tkSet (bit n = member of ordinal n).
int64_t GetOrdProp(const TObject* object, const TPropInfo* prop);
void SetOrdProp(TObject* object, const TPropInfo* prop, int64_t value);
double GetFloatProp(const TObject* object, const TPropInfo* prop);
void SetFloatProp(TObject* object, const TPropInfo* prop, double value);
// tkOther reads as the empty text and is never written (SetStrProp does nothing).
std::string GetStrProp(const TObject* object, const TPropInfo* prop);
void SetStrProp(TObject* object, const TPropInfo* prop, const std::string& value);
// A string-list property copies the lines it is given; a reference property stores it.
// A value that is not an instance of the property's class raises EInvalidCast.
TObject* GetObjectProp(const TObject* object, const TPropInfo* prop);
void SetObjectProp(TObject* object, const TPropInfo* prop, TObject* value);
// An event's std::function, held in a std::any; a value of another signature raises.
std::any GetMethodProp(const TObject* object, const TPropInfo* prop);
void SetMethodProp(TObject* object, const TPropInfo* prop, const std::any& value);
// Binds an event to the published method `methodName` of `target`. Raises EPropertyError
// when the method does not exist or its signature is not the event's.
void BindMethodProp(TObject* object, const TPropInfo* prop, TObject* target, std::string_view methodName);

// The same by property name; an unknown name raises EPropertyError.
int64_t GetOrdProp(const TObject* object, std::string_view name);
void SetOrdProp(TObject* object, std::string_view name, int64_t value);
double GetFloatProp(const TObject* object, std::string_view name);
void SetFloatProp(TObject* object, std::string_view name, double value);
std::string GetStrProp(const TObject* object, std::string_view name);
void SetStrProp(TObject* object, std::string_view name, const std::string& value);
TObject* GetObjectProp(const TObject* object, std::string_view name);
void SetObjectProp(TObject* object, std::string_view name, TObject* value);

// Enumeration names of a tkEnumeration or tkSet property: "" / -1 when out of range or unknown
// (names compare without regard to case).
std::string GetEnumName(const TPropInfo* prop, int64_t value);
int64_t GetEnumValue(const TPropInfo* prop, std::string_view name);
// A set's value as "[a,b]" and back; StringToSet raises EPropertyError for an unknown name.
std::string SetToString(const TPropInfo* prop, int64_t value, bool brackets = true);
int64_t StringToSet(const TPropInfo* prop, std::string_view text);

} // namespace halvix
