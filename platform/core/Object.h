// TObject, the root of every class with class information: its class record, its
// name and ancestry, and the checked conversion As<T>() that raises EInvalidCast.
#pragma once

#include <functional>
#include <string>

#include "platform/core/ClassInfo.h"

namespace halvix {

class TObject {
public:
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    static const TClassInfo& StaticClassInfo();
    virtual const TClassInfo& ClassInfo() const { return StaticClassInfo(); }

    const std::string& ClassName() const { return ClassInfo().Name(); }
    const TClassInfo* ClassParent() const { return ClassInfo().Parent(); }
    bool InheritsFrom(const TClassInfo& cls) const { return ClassInfo().InheritsFrom(cls); }
    template <class T>
    bool Is() const {
        return InheritsFrom(T::StaticClassInfo());
    }
};

// The common event: something happened to sender.
using TNotifyEvent = std::function<void(TObject* sender)>;

// Checked conversion: nullptr stays nullptr; an object that is not a T raises EInvalidCast.
template <class T>
T* As(TObject* object) {
    if (!object) return nullptr;
    T* result = object->Is<T>() ? dynamic_cast<T*>(object) : nullptr;
    if (!result) throw EInvalidCast();
    return result;
}
template <class T>
const T* As(const TObject* object) {
    return As<T>(const_cast<TObject*>(object));
}
template <class T>
T& As(TObject& object) {
    return *As<T>(&object);
}

} // namespace halvix
