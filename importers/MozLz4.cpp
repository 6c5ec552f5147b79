/*
 * Unpacks and packs a small container: a fixed mark, the uncompressed size and one LZ4 block.
 * Reading checks the mark and the announced size before it allocates the output, then demands that
 * the block fill it exactly.
 */
#include "importers/MozLz4.h"

#include <lz4.h>

#include <climits>

#include "importers/ImportError.h"

namespace halvix {

namespace {
// The length is given because the mark ends in a zero byte, at which a plain C string would stop.
constexpr std::string_view Magic("mozLz40\0", 8);
constexpr std::size_t HeaderSize = 12;
} // namespace

std::string DecodeMozLz4(std::string_view file, std::size_t maxSize) {
    if (file.size() < HeaderSize || !file.starts_with(Magic))
        throw EImport("not a mozlz4 file (its first bytes are not \"mozLz40\")");
    std::size_t size = 0;
    // Goes from the highest byte down: 00 01 00 00 gives 256. The unsigned cast keeps bytes from
    // 0x80 up from turning negative.
    for (int i = 3; i >= 0; --i) size = size << 8 | static_cast<unsigned char>(file[8 + std::size_t(i)]);
    if (size > maxSize || size > std::size_t(INT_MAX))
        throw EImport("the mozlz4 file says it holds " + std::to_string(size) + " bytes, more than the " +
                      std::to_string(maxSize) + " read");
    std::string_view block = file.substr(HeaderSize);
    if (block.size() > std::size_t(INT_MAX)) throw EImport("the mozlz4 file is too large");
    std::string out(size, '\0');
    int decoded = LZ4_decompress_safe(block.data(), out.data(), int(block.size()), int(size));
    // A negative result means a malformed block; a shorter one is refused too, as the rest would
    // be zero bytes.
    if (decoded < 0 || std::size_t(decoded) != size)
        throw EImport("the mozlz4 file is damaged (its LZ4 block does not decode to the " +
                      std::to_string(size) + " bytes it announces)");
    return out;
}

std::string EncodeMozLz4(std::string_view bytes) {
    std::string file(Magic);
    auto size = static_cast<std::uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i) file += char(size >> (8 * i) & 0xff);
    std::string block(std::size_t(LZ4_compressBound(int(bytes.size()))), '\0');
    int written = LZ4_compress_default(bytes.data(), block.data(), int(bytes.size()), int(block.size()));
    if (written <= 0) throw EImport("the text could not be compressed");
    file.append(block.data(), std::size_t(written));
    return file;
}

} // namespace halvix
