/*
 * Builds the record that describes a class and answers lookups on it. The constructor sorts a
 * mixed list of published members into three lists, which stay unchanged afterwards. Searches and
 * inheritance tests then climb the parent pointers from the class to its root. The functions in
 * detail raise the errors for the property setters that the header's templates generate.
 */
#include "platform/core/ClassInfo.h"

#include "platform/core/Object.h"
#include "platform/core/TextCompare.h"

namespace halvix {

const char* TypeKindName(TTypeKind kind) {
    // Indexed by the enumerator's value, so the order must match TTypeKind.
    static const char* const names[] = {"tkInteger", "tkEnumeration", "tkSet",    "tkFloat",
                                        "tkString",  "tkClass",       "tkMethod", "tkOther"};
    return names[kind];
}

TClassInfo::TClassInfo(std::string name, const TClassInfo* parent, TFactory factory,
                       std::initializer_list<TPublishedMember> members)
    : FClassName(std::move(name)), FParentInfo(parent), FFactory(factory) {
    // Sized once: a property is large, and every class is made as the program starts.
    std::size_t counts[std::variant_size_v<TPublishedMember>] = {};
    // The index follows the order of alternatives in TPublishedMember: 0 property, 1 method, 2
    // field. The reserve calls below depend on it.
    for (const TPublishedMember& member : members) ++counts[member.index()];
    FProps.reserve(counts[0]);
    FMethodList.reserve(counts[1]);
    FFieldList.reserve(counts[2]);
    for (const TPublishedMember& member : members) {
        if (auto* p = std::get_if<TPropInfo>(&member)) {
            // An enumeration or set without member names could never be written.
            if ((p->Kind == tkEnumeration || p->Kind == tkSet) && p->EnumNames.empty())
                throw EAssertionFailed("ClassInfo", __LINE__);
            FProps.push_back(*p);
        } else if (auto* m = std::get_if<TMethodInfo>(&member)) {
            FMethodList.push_back(*m);
        } else {
            // Only a field can remain here; a further alternative in the variant would make
            // std::get throw.
            FFieldList.push_back(std::get<TFieldInfo>(member));
        }
    }
}

bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
    // Records are compared by address, which works because they cannot be copied. A class inherits
    // from itself.
    for (const TClassInfo* c = this; c; c = c->FParentInfo)
        if (c == &other) return true;
    return false;
}

namespace {

// The member pointer selects which list to search at each level. The nearest class wins, so a
// redeclared member hides its ancestor's.
template <class Item>
const Item* FindByName(const TClassInfo* cls, std::string_view name,
                       const std::vector<Item>& (TClassInfo::*list)() const) {
    for (; cls; cls = cls->Parent())
        for (const Item& item : (cls->*list)())
            if (SameText(item.Name, name)) return &item;
    return nullptr;
}

} // namespace

const TPropInfo* TClassInfo::FindProperty(std::string_view name) const {
    return FindByName(this, name, &TClassInfo::Properties);
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view name) const {
    return FindByName(this, name, &TClassInfo::Methods);
}

const TFieldInfo* TClassInfo::FindField(std::string_view name) const {
    return FindByName(this, name, &TClassInfo::Fields);
}

TObject* TClassInfo::CreateInstance(TObject* owner) const {
    if (!FFactory) throw EPropertyError("Cannot create an instance of the abstract class " + FClassName);
    return FFactory(owner);
}

// No accessor is set, so IsWritable reports false.
TPropInfo OtherProperty(std::string name) {
    TPropInfo p;
    p.Name = std::move(name);
    p.Kind = tkOther;
    return p;
}

namespace detail {

// Must not return: the setters go on to cast the ordinal they have just rejected.
void RaiseOrdinalRange(const std::string& property, int64_t value) {
    throw EPropertyError("Invalid value " + std::to_string(value) + " for property " + property);
}

void RaiseEventMismatch(const std::string& property) {
    throw EPropertyError("The handler does not match the event " + property);
}

// Null passes, so a reference can be cleared. Without this check the setter's dynamic_cast would
// silently turn an object of the wrong class into null.
void CheckInstanceOf(const TObject* value, const TClassInfo& cls) {
    if (value && !value->InheritsFrom(cls)) throw EInvalidCast();
}

} // namespace detail

} // namespace halvix
