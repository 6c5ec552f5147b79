// A file's bytes read and written whole, as tests compare them.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace halvix::testsupport {

inline std::string ReadFileBytes(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& fileName, const std::string& bytes) {
    std::ofstream(fileName, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace halvix::testsupport
