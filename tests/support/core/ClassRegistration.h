// The check of a layer's registration call, run in a fresh process (FreshProcess.h) where
// nothing is registered yet: once the call has run, every class published in the layer's
// source folders and every class its form descriptions name is found by name, and a
// second call changes nothing. A class missing from the call's table would otherwise
// fail only when a description naming it is read.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/DescribedClasses.h"
#include "tests/support/core/FreshProcess.h"

namespace halvix::testsupport {

// The classes published (HALVIX_PUBLISHED) in the .cpp files of a source folder.
inline std::vector<std::string> PublishedClassNames(const std::filesystem::path& folder) {
    static const std::regex published(R"(\nHALVIX_PUBLISHED\(\s*(\w+)\s*,)");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator m(text.begin(), text.end(), published), end; m != end; ++m)
            names.push_back((*m)[1]);
    }
    return names;
}

// "<where>: <name> is not registered" for the first name GetClass does not find; empty
// when every one is found.
inline std::string FirstUnregistered(const std::vector<std::string>& names, const std::string& where) {
    for (const std::string& name : names)
        if (!GetClass(name)) return where + ": " + name + " is not registered";
    return {};
}

struct TRegistrationCheck {
    std::function<void()> Register;
    std::vector<std::filesystem::path> Folders;             // every class published there
    std::vector<std::function<std::string()>> Descriptions; // every class each names
};

inline void ExpectRegistersEverything(const TRegistrationCheck& check) {
    ExpectInFreshProcess([&]() -> std::string {
        if (!RegisteredClasses().empty()) return "classes were registered before the call";
        check.Register();
        for (const std::filesystem::path& folder : check.Folders) {
            const std::vector<std::string> names = PublishedClassNames(folder);
            if (names.empty()) return folder.string() + " publishes no class";
            if (std::string fault = FirstUnregistered(names, folder.string()); !fault.empty()) return fault;
        }
        for (size_t i = 0; i < check.Descriptions.size(); ++i) {
            const std::vector<std::string> names = DescribedClassNames(check.Descriptions[i]());
            if (std::string fault = FirstUnregistered(names, "description " + std::to_string(i + 1));
                !fault.empty())
                return fault;
        }
        const std::vector<const TClassInfo*> once = RegisteredClasses();
        check.Register();
        if (RegisteredClasses() != once) return "a second call changed the registry";
        return {};
    });
}

} // namespace halvix::testsupport
