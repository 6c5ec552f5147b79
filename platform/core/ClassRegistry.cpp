#include "platform/core/ClassRegistry.h"

#include <map>
#include <string>

#include "platform/core/TextCompare.h"

namespace halvix {

namespace {

// Orders names without regard to case; transparent, so that a lookup by string_view
// neither copies nor upper-cases the name (the reader looks up every component it makes).
struct TNameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return CompareText(a, b) < 0; }
};

using TRegistry = std::map<std::string, const TClassInfo*, TNameLess>;

TRegistry& Registry() {
    static TRegistry registry;
    return registry;
}

} // namespace

void RegisterClass(const TClassInfo& cls) {
    auto [it, inserted] = Registry().emplace(cls.Name(), &cls);
    if (!inserted && it->second != &cls) throw EAssertionFailed("ClassRegistry", __LINE__);
}

void RegisterClasses(std::initializer_list<TClassInfoFn> classes) {
    for (TClassInfoFn cls : classes) RegisterClass(cls());
}

const TClassInfo* GetClass(std::string_view name) {
    auto it = Registry().find(name);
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
