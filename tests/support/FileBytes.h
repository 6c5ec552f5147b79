// A file's bytes read and written whole, as tests compare them.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace halvix::testsupport {

inline std::string ReadFileBytes(const std::string& FileName) {
    std::ifstream file(FileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& FileName, const std::string& Bytes) {
    std::ofstream(FileName, std::ios::binary | std::ios::trunc) << Bytes;
}

} // namespace halvix::testsupport
