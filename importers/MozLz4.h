// Firefox's ".mozlz4" files: the 8 bytes "mozLz40\0", the uncompressed size as a 32-bit
// little-endian number, then one raw LZ4 block, which liblz4 decodes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace halvix {

// The largest uncompressed size read; Firefox's search settings are some kilobytes.
inline constexpr std::size_t MaxMozLz4Size = 16 * 1024 * 1024;

// The uncompressed bytes; raises EImport when the header is wrong, the size is above
// maxSize, or the block is damaged or decodes to another size than the header says.
std::string DecodeMozLz4(std::string_view file, std::size_t maxSize = MaxMozLz4Size);
// The file as Firefox writes it (for tests and tools that make one).
std::string EncodeMozLz4(std::string_view bytes);

} // namespace halvix
