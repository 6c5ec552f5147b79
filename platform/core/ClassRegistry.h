// The registry of classes by name, which the form description reader uses to create
// components. Nothing registers by itself: each layer has one call that registers its
// classes from one table (RegisterCoreClasses, RegisterFormsClasses, ...), and the
// program calls them when it starts. Names compare without regard to case.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/core/ClassInfo.h"

namespace halvix {

// Adds a class; adding it again changes nothing, while a second, different class of the
// same name raises EAssertionFailed.
void RegisterClass(const TClassInfo& cls);
// Adds every class of a table, in its order, as RegisterClass does.
void RegisterClasses(std::initializer_list<TClassInfoFn> classes);
// nullptr when no class of that name is registered.
const TClassInfo* GetClass(std::string_view name);
// As GetClass, but raises EClassNotFound "Class <name> not found".
const TClassInfo& FindClass(std::string_view name);
// Every registered class, in no particular order.
std::vector<const TClassInfo*> RegisteredClasses();

} // namespace halvix
