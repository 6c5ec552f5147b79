// The registry of classes by name, which the form description reader uses to create
// components. Every TClassInfo registers itself when built; names compare without
// regard to case.
#pragma once

#include <string_view>
#include <vector>

namespace halvix {

class TClassInfo;

// Adds a class; a second, different class of the same name raises EAssertionFailed.
void RegisterClass(const TClassInfo& cls);
// nullptr when no class of that name is registered.
const TClassInfo* GetClass(std::string_view name);
// As GetClass, but raises EClassNotFound "Class <name> not found".
const TClassInfo& FindClass(std::string_view name);
// Every registered class, in no particular order.
std::vector<const TClassInfo*> RegisteredClasses();

} // namespace halvix
