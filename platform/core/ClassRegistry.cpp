#include "platform/core/ClassRegistry.h"

#include <map>
#include <string>

#include "platform/core/ClassInfo.h"
#include "platform/core/TextCompare.h"

namespace halvix {

namespace {

// Built on first use, so that records registering during start-up always find it.
std::map<std::string, const TClassInfo*>& Registry() {
    static std::map<std::string, const TClassInfo*> registry;
    return registry;
}

} // namespace

void RegisterClass(const TClassInfo& cls) {
    auto [it, inserted] = Registry().emplace(UpperCase(cls.Name()), &cls);
    if (!inserted && it->second != &cls) throw EAssertionFailed("ClassRegistry", __LINE__);
}

const TClassInfo* GetClass(std::string_view name) {
    auto it = Registry().find(UpperCase(name));
    return it == Registry().end() ? nullptr : it->second;
}

const TClassInfo& FindClass(std::string_view name) {
    const TClassInfo* cls = GetClass(name);
    if (!cls) throw EClassNotFound(std::string(name));
    return *cls;
}

std::vector<const TClassInfo*> RegisteredClasses() {
    std::vector<const TClassInfo*> result;
    for (const auto& [name, cls] : Registry()) result.push_back(cls);
    return result;
}

} // namespace halvix
