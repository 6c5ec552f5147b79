// Writing the files of a test's made-up profiles, folders included.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/FileBytes.h"

namespace halvix::testsupport {

inline void WriteFileAt(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteFileBytes(path, bytes);
}

} // namespace halvix::testsupport
