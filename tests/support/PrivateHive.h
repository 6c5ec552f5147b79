// A registry hive of the test's own: HALVIX_REGISTRY points into a private temporary
// folder for the fixture's lifetime, and back to what it was afterwards.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/core/TempDir.h"

namespace halvix::testsupport {

class PrivateHive {
public:
    PrivateHive() {
        if (const char* old = std::getenv("HALVIX_REGISTRY")) FPrevious = old;
        ::setenv("HALVIX_REGISTRY", FileName.c_str(), 1);
    }
    ~PrivateHive() {
        if (FPrevious)
            ::setenv("HALVIX_REGISTRY", FPrevious->c_str(), 1);
        else
            ::unsetenv("HALVIX_REGISTRY");
    }
    PrivateHive(const PrivateHive&) = delete;
    PrivateHive& operator=(const PrivateHive&) = delete;

    TTempDir Dir;
    const std::string FileName = Dir.File("registry.db");

private:
    std::optional<std::string> FPrevious;
};

} // namespace halvix::testsupport
