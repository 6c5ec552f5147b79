/*
 * Reads and writes an object's published properties through the TPropInfo descriptors that its
 * class information holds. An accessor first makes sure that object and descriptor are there, then
 * that the kind fits and, for writing, that the descriptor has a writer; only then does it call
 * the descriptor's own function. The overloads taking a name resolve it with Named and hand over
 * to the overload taking a descriptor, so the tests stand in one place. Nothing is kept between
 * calls. The enumeration helpers turn ordinals and set bits into names and back.
 */
#include "platform/core/PropAccess.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/TextCompare.h"

namespace halvix {

const TPropInfo* GetPropInfo(const TClassInfo& cls, std::string_view name) { return cls.FindProperty(name); }

const TPropInfo* GetPropInfo(const TObject* object, std::string_view name) {
    // No object gives nullptr rather than an error, so IsPublishedProp answers false for it.
    return object ? object->ClassInfo().FindProperty(name) : nullptr;
}

bool IsPublishedProp(const TObject* object, std::string_view name) {
    return GetPropInfo(object, name) != nullptr;
}

// Walks the classes from the root down and keeps a property only if a lookup from cls finds that
// very descriptor. If the root declares A and B and a descendant redeclares A, the root's A is
// dropped and the result is B, then the descendant's A.
std::vector<const TPropInfo*> GetDeclaredPropList(const TClassInfo& cls) {
    std::vector<const TClassInfo*> chain;
    // Parent() leads upwards, so inserting at the front puts the root first.
    for (const TClassInfo* c = &cls; c; c = c->Parent()) chain.insert(chain.begin(), c);
    std::vector<const TPropInfo*> result;
    for (const TClassInfo* c : chain)
        for (const TPropInfo& p : c->Properties())
            // A redeclared property takes the place of its ancestor's.
            if (cls.FindProperty(p.Name) == &p) result.push_back(&p);
    return result;
}

std::vector<const TPropInfo*> GetPropList(const TClassInfo& cls) {
    std::vector<const TPropInfo*> result = GetDeclaredPropList(cls);
    // The sort compares as the lookup by name does, without regard to case.
    std::stable_sort(result.begin(), result.end(), [](const TPropInfo* a, const TPropInfo* b) {
        return CompareText(a->Name, b->Name) < 0;
    });
    return result;
}

namespace {

// The object is tested before the descriptor, so a call lacking both complains of the object. Only
// null is caught here: the descriptor has to come from the object's own class or an ancestor.
const TPropInfo& Checked(const TObject* object, const TPropInfo* prop) {
    if (!object) throw EPropertyError("No object to access a property of");
    if (!prop) throw EPropertyError("Property does not exist");
    return *prop;
}

[[noreturn]] void WrongKind(const TPropInfo& p, const char* wanted) {
    throw EPropertyError("Property " + p.Name + " is not " + wanted);
}

[[noreturn]] void ReadOnly(const TPropInfo& p) {
    throw EPropertyError("Property " + p.Name + " is read-only");
}

bool IsOrdinal(const TPropInfo& p) {
    return p.Kind == tkInteger || p.Kind == tkEnumeration || p.Kind == tkSet;
}

// Never returns nullptr. The object is tested here as well because GetPropInfo gives nullptr for a
// null object too, which would then be reported as an unknown property.
const TPropInfo* Named(const TObject* object, std::string_view name) {
    if (!object) throw EPropertyError("No object to access a property of");
    const TPropInfo* p = GetPropInfo(object, name);
    if (!p) throw EPropertyError("Property " + std::string(name) + " does not exist");
    return p;
}

} // namespace

int64_t GetOrdProp(const TObject* object, const TPropInfo* prop) {
    const TPropInfo& p = Checked(object, prop);
    if (!IsOrdinal(p)) WrongKind(p, "an ordinal property");
    return p.GetOrd(object);
}

void SetOrdProp(TObject* object, const TPropInfo* prop, int64_t value) {
    const TPropInfo& p = Checked(object, prop);
    if (!IsOrdinal(p)) WrongKind(p, "an ordinal property");
    // An empty writer is what marks a property as read-only, so it has to be tested before the
    // call.
    if (!p.SetOrd) ReadOnly(p);
    // The value is handed on as it is; no range is tested at this level.
    p.SetOrd(object, value);
}

double GetFloatProp(const TObject* object, const TPropInfo* prop) {
    const TPropInfo& p = Checked(object, prop);
    if (p.Kind != tkFloat) WrongKind(p, "a floating-point property");
    return p.GetFloat(object);
}

void SetFloatProp(TObject* object, const TPropInfo* prop, double value) {
    const TPropInfo& p = Checked(object, prop);
    if (p.Kind != tkFloat) WrongKind(p, "a floating-point property");
    if (!p.SetFloat) ReadOnly(p);
    p.SetFloat(object, value);
}

std::string GetStrProp(const TObject* object, const TPropInfo* prop) {
    const TPropInfo& p = Checked(object, prop);
    // This has to come before the kind test, which would raise for tkOther.
    if (p.Kind == tkOther) return {};
    if (p.Kind != tkString) WrongKind(p, "a string property");
    return p.GetStr(object);
}

void SetStrProp(TObject* object, const TPropInfo* prop, const std::string& value) {
    const TPropInfo& p = Checked(object, prop);
    // Returning here also skips the read-only test, so a tkOther property without a writer raises
    // nothing. A null object or descriptor still does.
    if (p.Kind == tkOther) return;
    if (p.Kind != tkString) WrongKind(p, "a string property");
    if (!p.SetStr) ReadOnly(p);
    p.SetStr(object, value);
}

TObject* GetObjectProp(const TObject* object, const TPropInfo* prop) {
    const TPropInfo& p = Checked(object, prop);
    if (p.Kind != tkClass) WrongKind(p, "a class property");
    return p.GetObject(object);
}

void SetObjectProp(TObject* object, const TPropInfo* prop, TObject* value) {
    const TPropInfo& p = Checked(object, prop);
    if (p.Kind != tkClass) WrongKind(p, "a class property");
    if (!p.SetObject) ReadOnly(p);
    p.SetObject(object, value);
}

std::any GetMethodProp(const TObject* object, const TPropInfo* prop) {
    const TPropInfo& p = Checked(object, prop);
    if (p.Kind != tkMethod) WrongKind(p, "an event");
    return p.GetMethod(object);
}

void SetMethodProp(TObject* object, const TPropInfo* prop, const std::any& value) {
    const TPropInfo& p = Checked(object, prop);
    if (p.Kind != tkMethod) WrongKind(p, "an event");
    if (!p.SetMethod) ReadOnly(p);
    p.SetMethod(object, value);
}

// The event is tested first, then the target, then the method, and the property is written only
// when all three are there. An earlier handler therefore stays when one of these tests raises.
void BindMethodProp(TObject* object, const TPropInfo* prop, TObject* target, std::string_view methodName) {
    const TPropInfo& p = Checked(object, prop);
    if (p.Kind != tkMethod) WrongKind(p, "an event");
    if (!p.SetMethod) ReadOnly(p);
    if (!target) throw EPropertyError("No object to bind the event " + p.Name + " to");
    // The method is looked up in the target's class, which need not be the class of the object
    // that has the event.
    const TMethodInfo* m = target->ClassInfo().FindMethod(methodName);
    if (!m)
        throw EPropertyError("Method " + std::string(methodName) + " does not exist in " +
                             target->ClassName());
    try {
        // Bind and SetMethod both run inside the try, so an EPropertyError from either comes out
        // naming the method and the event. Other exceptions pass through unchanged.
        p.SetMethod(object, m->Bind(target));
    } catch (const EPropertyError&) { // the only failure left: a handler of another signature
        throw EPropertyError("Method " + m->Name + " does not match the event " + p.Name);
    }
}

int64_t GetOrdProp(const TObject* object, std::string_view name) {
    return GetOrdProp(object, Named(object, name));
}
void SetOrdProp(TObject* object, std::string_view name, int64_t value) {
    SetOrdProp(object, Named(object, name), value);
}
double GetFloatProp(const TObject* object, std::string_view name) {
    return GetFloatProp(object, Named(object, name));
}
void SetFloatProp(TObject* object, std::string_view name, double value) {
    SetFloatProp(object, Named(object, name), value);
}
std::string GetStrProp(const TObject* object, std::string_view name) {
    return GetStrProp(object, Named(object, name));
}
void SetStrProp(TObject* object, std::string_view name, const std::string& value) {
    SetStrProp(object, Named(object, name), value);
}
TObject* GetObjectProp(const TObject* object, std::string_view name) {
    return GetObjectProp(object, Named(object, name));
}
void SetObjectProp(TObject* object, std::string_view name, TObject* value) {
    SetObjectProp(object, Named(object, name), value);
}

std::string GetEnumName(const TPropInfo* prop, int64_t value) {
    // The negative test comes first, as the value is used as an index below. With three names, 2
    // gives the last one and 3 gives the empty text.
    if (!prop || value < 0 || value >= int64_t(prop->EnumNames.size())) return {};
    return prop->EnumNames[size_t(value)];
}

// The ordinal is the name's position in EnumNames; should two names be equal but for case, the
// lower ordinal wins.
int64_t GetEnumValue(const TPropInfo* prop, std::string_view name) {
    if (!prop) return -1;
    for (size_t i = 0; i < prop->EnumNames.size(); ++i)
        if (SameText(prop->EnumNames[i], name)) return int64_t(i);
    return -1;
}

// Goes through the names in ordinal order and adds those whose bit is set. With the names a, b, c
// the value 5 (bits 0 and 2) gives "[a,c]". Bits without a name are left out, and a null
// descriptor gives "[]", or "" without brackets.
std::string SetToString(const TPropInfo* prop, int64_t value, bool brackets) {
    std::string result;
    for (size_t i = 0; prop && i < prop->EnumNames.size() && i < 32; ++i)
        if (value & (int64_t(1) << i)) result += (result.empty() ? "" : ",") + prop->EnumNames[i];
    return brackets ? "[" + result + "]" : result;
}

// Reads what SetToString writes, with or without brackets and with spaces around the names. With
// the names a, b, c the text "[a, c]" sets bits 0 and 2, giving 5. Empty text and "[]" give 0, and
// a name given twice sets its bit once.
int64_t StringToSet(const TPropInfo* prop, std::string_view text) {
    auto trim = [](std::string_view s) {
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        return s;
    };
    text = trim(text);
    // A lone "[" fails the test of the last character, so the text has at least two characters
    // when 2 is taken from its size.
    if (!text.empty() && text.front() == '[' && text.back() == ']')
        text = trim(text.substr(1, text.size() - 2));
    int64_t result = 0;
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view name = trim(text.substr(0, comma));
        int64_t ordinal = GetEnumValue(prop, name);
        // The limit of 32 is the one SetToString uses. A null descriptor ends here too for any
        // element, since GetEnumValue then returns -1.
        if (ordinal < 0 || ordinal >= 32) throw EPropertyError("Invalid set element " + std::string(name));
        result |= int64_t(1) << ordinal;
        // The last element needs its own case: npos + 1 wraps to 0, so substr would return the
        // same text and the loop would not end. After a trailing comma the rest is empty, which
        // simply ends the loop.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return result;
}

} // namespace halvix
