/*
 * Holds the pixels in one row-by-row vector whose length is always width times height, and
 * converts them to and from the Data bytes. Operations that alter the picture end in Changed,
 * which runs OnChange once the new state is complete. Sizes and data are checked before a field is
 * touched, so a rejected value leaves the old picture in place.
 */
#include "platform/forms/Picture.h"

#include <algorithm>

namespace halvix {

// clang-format off
HALVIX_PUBLISHED(TPicture, TPersistent,
    Property("Data", &TPicture::Data, &TPicture::SetData));
// clang-format on

void TPicture::SetSize(int aWidth, int aHeight) {
    if (aWidth < 0 || aHeight < 0 || aWidth > MaxSide || aHeight > MaxSide)
        throw EInvalidGraphic("Invalid picture size " + std::to_string(aWidth) + " x " +
                              std::to_string(aHeight));
    // One zero side makes both zero, so 5 x 0 is stored as 0 x 0.
    if (aWidth == 0 || aHeight == 0) aWidth = aHeight = 0;
    FWidth = aWidth;
    FHeight = aHeight;
    FPixels.assign(size_t(aWidth) * size_t(aHeight), 0);
    Changed();
}

uint32_t TPicture::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        throw EListError::IndexOutOfBounds(x < 0 || x >= FWidth ? x : y);
    // In a picture 10 wide, (3, 2) is element 23.
    return FPixels[size_t(y) * size_t(FWidth) + size_t(x)];
}

void TPicture::SetPixel(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        throw EListError::IndexOutOfBounds(x < 0 || x >= FWidth ? x : y);
    FPixels[size_t(y) * size_t(FWidth) + size_t(x)] = argb;
    // Fires for every pixel set; FillRect fires once for a whole rectangle.
    Changed();
}

void TPicture::FillRect(int x, int y, int aWidth, int aHeight, uint32_t argb) {
    // A rectangle at x -2 with width 5 is clipped to columns 0 to 2.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + aWidth, FWidth), y1 = std::min(y + aHeight, FHeight);
    for (int row = y0; row < y1; ++row)
        std::fill_n(FPixels.begin() + ptrdiff_t(row) * FWidth + x0, std::max(0, x1 - x0), argb);
    Changed();
}

namespace {

// Lowest byte first: 0x0120 in two bytes gives 0x20, 0x01.
void PutLE(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
}

uint32_t GetLE(const std::string& in, size_t pos, int bytes) {
    uint32_t value = 0;
    // The cast to uint8_t keeps a byte of 0x80 or more from being sign-extended over the higher
    // bits. The caller makes sure that the bytes exist.
    for (int i = 0; i < bytes; ++i) value |= uint32_t(uint8_t(in[pos + size_t(i)])) << (8 * i);
    return value;
}

} // namespace

std::string TPicture::Data() const {
    std::string out;
    if (Empty()) return out;
    out.reserve(4 + FPixels.size() * 4);
    PutLE(out, uint32_t(FWidth), 2);
    PutLE(out, uint32_t(FHeight), 2);
    for (uint32_t p : FPixels) PutLE(out, p, 4);
    return out;
}

void TPicture::SetData(const std::string& value) {
    if (value.empty()) return Clear();
    if (value.size() < 4) throw EInvalidGraphic("Invalid picture data: no size");
    int width = int(GetLE(value, 0, 2)), height = int(GetLE(value, 2, 2));
    // The length must match exactly: 3 x 2 pixels need 4 + 24 = 28 bytes.
    if (width > MaxSide || height > MaxSide || value.size() != 4 + size_t(width) * size_t(height) * 4)
        throw EInvalidGraphic("Invalid picture data: " + std::to_string(value.size()) + " bytes for " +
                              std::to_string(width) + " x " + std::to_string(height) + " pixels");
    // Decoded into a local vector and moved in at the end, so the picture never holds a new size
    // with old pixels.
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = GetLE(value, 4 + i * 4, 4);
    if (width == 0 || height == 0) width = height = 0, pixels.clear();
    FWidth = width;
    FHeight = height;
    FPixels = std::move(pixels);
    Changed();
}

bool TPicture::operator==(const TPicture& other) const {
    // The sides count too: 2 x 3 and 3 x 2 pictures can hold equal pixel vectors.
    return FWidth == other.FWidth && FHeight == other.FHeight && FPixels == other.FPixels;
}

void TPicture::Assign(const TPersistent* source) {
    const auto* picture = dynamic_cast<const TPicture*>(source);
    // A null source or another type is left to the base class. OnChange is not copied.
    if (!picture) return TPersistent::Assign(source);
    FWidth = picture->FWidth;
    FHeight = picture->FHeight;
    FPixels = picture->FPixels;
    Changed();
}

void TPicture::Changed() {
    if (OnChange) OnChange(this);
}

} // namespace halvix
