// Class information: one TClassInfo record per class of the layer, holding its name,
// its parent's record, its published properties in declaration order (TPropInfo, with
// type-erased accessors), its published methods and its published component fields.
//
// A class declares in its header
//     static const TClassInfo& StaticClassInfo();
//     const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
// and in its .cpp one table:
//     HALVIX_PUBLISHED(TPanel, TWinControl,
//         Property("Caption", &TPanel::Caption, &TPanel::SetCaption),
//         Property("Align", &TPanel::Align, &TPanel::SetAlign, {"alNone", "alTop", ...}),
//         Property("OnClick", &TPanel::OnClick),          // a public event member
//         Method("PanelClick", &TPanel::PanelClick),
//         Field("btnOk", &TPanel::btnOk));
// The property's kind follows from its C++ type: integral -> tkInteger, bool and enums ->
// tkEnumeration, TSet<E> -> tkSet, floating -> tkFloat, std::string -> tkString,
// pointer to a TObject class -> tkClass, std::function -> tkMethod. OtherProperty(name)
// publishes a property of another kind (char, variant), which is read as nothing.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/core/Set.h"

namespace halvix {

class TObject;
class TComponent;
class TCollection;
class TClassInfo;

enum TTypeKind { tkInteger, tkEnumeration, tkSet, tkFloat, tkString, tkClass, tkMethod, tkOther };

// The name of a kind, "tkInteger" and so on.
const char* TypeKindName(TTypeKind kind);

using TClassInfoFn = const TClassInfo& (*)();

// One published property. Only the accessors of its kind are set; a missing setter
// makes the property read-only.
struct TPropInfo {
    std::string Name;
    TTypeKind Kind = tkOther;
    std::vector<std::string> EnumNames; // tkEnumeration, tkSet: member names by ordinal
    TClassInfoFn ClassTypeFn = nullptr; // tkClass: the property's declared class

    std::function<int64_t(const TObject*)> GetOrd;
    std::function<void(TObject*, int64_t)> SetOrd;
    std::function<double(const TObject*)> GetFloat;
    std::function<void(TObject*, double)> SetFloat;
    std::function<std::string(const TObject*)> GetStr;
    std::function<void(TObject*, const std::string&)> SetStr;
    std::function<TObject*(const TObject*)> GetObject;
    std::function<void(TObject*, TObject*)> SetObject;
    std::function<std::any(const TObject*)> GetMethod; // the event's std::function
    std::function<void(TObject*, const std::any&)> SetMethod;
    std::function<bool(const TObject*)> IsAssigned; // tkMethod: whether a handler is set

    const TClassInfo* ClassType() const { return ClassTypeFn ? &ClassTypeFn() : nullptr; }
    bool IsWritable() const { return SetOrd || SetFloat || SetStr || SetObject || SetMethod; }
};

// One published method: Bind(instance) gives a std::any holding the std::function of
// the method's own signature bound to that instance.
struct TMethodInfo {
    std::string Name;
    std::function<std::any(TObject*)> Bind;
};

// One published field that refers to an owned component (a form's `btnOk`): the owner's
// field is set when a component of that name joins it, and cleared when it leaves.
struct TFieldInfo {
    std::string Name;
    TClassInfoFn ClassTypeFn = nullptr;
    std::function<TObject*(const TObject*)> Get;
    std::function<void(TObject*, TObject*)> Set;

    const TClassInfo& ClassType() const { return ClassTypeFn(); }
};

using TPublishedMember = std::variant<TPropInfo, TMethodInfo, TFieldInfo>;

class TClassInfo {
public:
    using TFactory = TObject* (*)(TObject* owner);

    // Builds the record; registering it by name is its layer's business (ClassRegistry.h).
    TClassInfo(std::string name, const TClassInfo* parent, TFactory factory,
               std::initializer_list<TPublishedMember> members);
    TClassInfo(const TClassInfo&) = delete;
    TClassInfo& operator=(const TClassInfo&) = delete;

    const std::string& Name() const { return FClassName; }
    const TClassInfo* Parent() const { return FParentInfo; }
    bool InheritsFrom(const TClassInfo& other) const;

    // The class's own published members, in declaration order.
    const std::vector<TPropInfo>& Properties() const { return FProps; }
    const std::vector<TMethodInfo>& Methods() const { return FMethodList; }
    const std::vector<TFieldInfo>& Fields() const { return FFieldList; }

    // Lookup by name without regard to case, the class's own first, then its ancestors';
    // nullptr when absent.
    const TPropInfo* FindProperty(std::string_view name) const;
    const TMethodInfo* FindMethod(std::string_view name) const;
    const TFieldInfo* FindField(std::string_view name) const;

    // Creates an instance: a component with the given owner, a collection item in the
    // given collection, or a plain object. Raises EPropertyError for an abstract class.
    bool CanCreate() const { return FFactory != nullptr; }
    TObject* CreateInstance(TObject* owner) const;

private:
    std::string FClassName;
    const TClassInfo* FParentInfo;
    TFactory FFactory;
    std::vector<TPropInfo> FProps;
    std::vector<TMethodInfo> FMethodList;
    std::vector<TFieldInfo> FFieldList;
};

// Checked conversions of a factory's owner argument (nullptr stays nullptr).
TComponent* OwnerAsComponent(TObject* owner);
TCollection* OwnerAsCollection(TObject* owner);

namespace detail {

template <class V>
struct IsTSet : std::false_type {};
template <class E>
struct IsTSet<TSet<E>> : std::true_type {
    using Enum = E;
};
template <class V>
struct IsStdFunction : std::false_type {};
template <class S>
struct IsStdFunction<std::function<S>> : std::true_type {};

[[noreturn]] void RaiseOrdinalRange(const std::string& property, int64_t value);
[[noreturn]] void RaiseEventMismatch(const std::string& property);
// Raises EInvalidCast unless `value` is nullptr or an instance of `cls`.
void CheckInstanceOf(const TObject* value, const TClassInfo& cls);

template <class T>
const TClassInfo& StaticInfoOf() {
    return T::StaticClassInfo();
}

// Fills the accessors of `p` for a value type V, from a reader get(const C*) and a
// writer set(C*, V) (a null writer leaves the property read-only).
template <class C, class V, class Get, class Set>
void Bind(TPropInfo& p, Get get, Set set) {
    auto self = [](const TObject* o) { return static_cast<const C*>(o); };
    auto mut = [](TObject* o) { return static_cast<C*>(o); };
    constexpr bool writable = !std::is_same_v<Set, std::nullptr_t>;
    if constexpr (std::is_same_v<V, bool> || std::is_enum_v<V>) {
        p.Kind = tkEnumeration;
        if constexpr (std::is_same_v<V, bool>)
            if (p.EnumNames.empty()) p.EnumNames = {"False", "True"};
        p.GetOrd = [=](const TObject* o) { return static_cast<int64_t>(get(self(o))); };
        if constexpr (writable)
            p.SetOrd = [=, name = p.Name, count = int64_t(p.EnumNames.size())](TObject* o, int64_t v) {
                if (v < 0 || v >= count) RaiseOrdinalRange(name, v);
                set(mut(o), static_cast<V>(v));
            };
    } else if constexpr (IsTSet<V>::value) {
        p.Kind = tkSet;
        p.GetOrd = [=](const TObject* o) { return static_cast<int64_t>(get(self(o)).ToInt()); };
        if constexpr (writable)
            p.SetOrd = [=, name = p.Name, count = p.EnumNames.size()](TObject* o, int64_t v) {
                uint64_t allowed = count >= 32 ? 0xFFFFFFFFu : ((uint64_t(1) << count) - 1);
                if (v < 0 || (uint64_t(v) & ~allowed) != 0) RaiseOrdinalRange(name, v);
                set(mut(o), V::FromInt(static_cast<uint32_t>(v)));
            };
    } else if constexpr (std::is_integral_v<V> && !std::is_same_v<V, char>) {
        p.Kind = tkInteger;
        p.GetOrd = [=](const TObject* o) { return static_cast<int64_t>(get(self(o))); };
        if constexpr (writable) p.SetOrd = [=](TObject* o, int64_t v) { set(mut(o), static_cast<V>(v)); };
    } else if constexpr (std::is_floating_point_v<V>) {
        p.Kind = tkFloat;
        p.GetFloat = [=](const TObject* o) { return static_cast<double>(get(self(o))); };
        if constexpr (writable) p.SetFloat = [=](TObject* o, double v) { set(mut(o), static_cast<V>(v)); };
    } else if constexpr (std::is_same_v<V, std::string>) {
        p.Kind = tkString;
        p.GetStr = [=](const TObject* o) { return std::string(get(self(o))); };
        if constexpr (writable) p.SetStr = [=](TObject* o, const std::string& v) { set(mut(o), v); };
    } else if constexpr (std::is_pointer_v<V> && std::is_class_v<std::remove_pointer_t<V>>) {
        using T = std::remove_cv_t<std::remove_pointer_t<V>>;
        p.Kind = tkClass;
        p.ClassTypeFn = &StaticInfoOf<T>;
        p.GetObject = [=](const TObject* o) -> TObject* { return const_cast<T*>(get(self(o))); };
        if constexpr (writable)
            p.SetObject = [=](TObject* o, TObject* v) {
                CheckInstanceOf(v, T::StaticClassInfo());
                set(mut(o), dynamic_cast<T*>(v));
            };
    } else if constexpr (IsStdFunction<V>::value) {
        p.Kind = tkMethod;
        p.GetMethod = [=](const TObject* o) { return std::any(V(get(self(o)))); };
        p.IsAssigned = [=](const TObject* o) { return static_cast<bool>(get(self(o))); };
        if constexpr (writable)
            p.SetMethod = [=, name = p.Name](TObject* o, const std::any& v) {
                const V* f = std::any_cast<V>(&v);
                if (!f) RaiseEventMismatch(name);
                set(mut(o), *f);
            };
    } else {
        static_assert(sizeof(V) == 0, "this C++ type has no published property kind; use OtherProperty");
    }
}

template <class C, class R, class A>
TPropInfo MakeProperty(std::string name, R (C::*get)() const, void (C::*set)(A),
                       std::vector<std::string> names) {
    using V = std::remove_cvref_t<R>;
    TPropInfo p;
    p.Name = std::move(name);
    p.EnumNames = std::move(names);
    Bind<C, V>(
        p, [get](const C* c) -> decltype(auto) { return (c->*get)(); },
        [set](C* c, const V& v) { (c->*set)(v); });
    return p;
}

} // namespace detail

// A property read and written through member functions.
template <class C, class R, class A>
TPropInfo Property(std::string name, R (C::*get)() const, void (C::*set)(A)) {
    using V = std::remove_cvref_t<R>;
    static_assert(!(std::is_enum_v<V> || detail::IsTSet<V>::value),
                  "an enumeration or set property needs its member names");
    return detail::MakeProperty(std::move(name), get, set, {});
}

// An enumeration or set property, with the names of the enumeration's members by ordinal.
template <class C, class R, class A>
TPropInfo Property(std::string name, R (C::*get)() const, void (C::*set)(A), std::vector<std::string> names) {
    return detail::MakeProperty(std::move(name), get, set, std::move(names));
}

// An enumeration or set property whose member names are a constant table.
template <class C, class R, class A, size_t N>
TPropInfo Property(std::string name, R (C::*get)() const, void (C::*set)(A),
                   const std::array<std::string_view, N>& names) {
    return detail::MakeProperty(std::move(name), get, set,
                                std::vector<std::string>(names.begin(), names.end()));
}

// A read-only property.
template <class C, class R>
TPropInfo Property(std::string name, R (C::*get)() const, std::vector<std::string> names = {}) {
    using V = std::remove_cvref_t<R>;
    TPropInfo p;
    p.Name = std::move(name);
    p.EnumNames = std::move(names);
    detail::Bind<C, V>(
        p, [get](const C* c) -> decltype(auto) { return (c->*get)(); }, nullptr);
    return p;
}

// A property read and written directly as a data member (typically an event).
template <class C, class V>
TPropInfo Property(std::string name, V C::*member, std::vector<std::string> names = {}) {
    TPropInfo p;
    p.Name = std::move(name);
    p.EnumNames = std::move(names);
    detail::Bind<C, V>(
        p, [member](const C* c) -> const V& { return c->*member; },
        [member](C* c, const V& v) { c->*member = v; });
    return p;
}

// A published property of a kind that type information neither reads nor writes.
TPropInfo OtherProperty(std::string name);

// A published method, bound by name to events of the same signature.
template <class C, class R, class... A>
TMethodInfo Method(std::string name, R (C::*fn)(A...)) {
    TMethodInfo m;
    m.Name = std::move(name);
    m.Bind = [fn](TObject* o) -> std::any {
        C* c = static_cast<C*>(o);
        return std::any(
            std::function<R(A...)>([c, fn](A... a) -> R { return (c->*fn)(std::forward<A>(a)...); }));
    };
    return m;
}

// A published component field of an owner class.
template <class C, class T>
TFieldInfo Field(std::string name, T* C::*member) {
    TFieldInfo f;
    f.Name = std::move(name);
    f.ClassTypeFn = &detail::StaticInfoOf<T>;
    f.Get = [member](const TObject* o) -> TObject* { return static_cast<const C*>(o)->*member; };
    f.Set = [member](TObject* o, TObject* v) { static_cast<C*>(o)->*member = dynamic_cast<T*>(v); };
    return f;
}

// The factory for class T: components are made with an owner, collection items in a
// collection, other concrete classes by their default constructor; abstract ones not at all.
template <class T>
TClassInfo::TFactory FactoryOf() {
    if constexpr (std::is_abstract_v<T>) {
        return nullptr;
    } else if constexpr (std::is_constructible_v<T, TComponent*>) {
        return [](TObject* owner) -> TObject* { return new T(OwnerAsComponent(owner)); };
    } else if constexpr (std::is_constructible_v<T, TCollection*>) {
        return [](TObject* owner) -> TObject* { return new T(OwnerAsCollection(owner)); };
    } else if constexpr (std::is_default_constructible_v<T>) {
        return [](TObject*) -> TObject* { return new T(); };
    } else {
        return nullptr;
    }
}

} // namespace halvix

// Defines Class::StaticClassInfo() with the class's published members. Used once, in the
// class's .cpp; the record is built on first use and found by name only once its layer's
// registration call has put it in the class registry (ClassRegistry.h).
#define HALVIX_PUBLISHED(Class, ParentClass, ...)                                                            \
    const ::halvix::TClassInfo& Class::StaticClassInfo() {                                                   \
        static const ::halvix::TClassInfo info(#Class, &ParentClass::StaticClassInfo(),                      \
                                               ::halvix::FactoryOf<Class>(), {__VA_ARGS__});                 \
        return info;                                                                                         \
    }                                                                                                        \
    static_assert(true, "HALVIX_PUBLISHED is followed by a semicolon")
