#include "platform/forms/Picture.h"

#include <algorithm>

namespace halvix {

// clang-format off
HALVIX_PUBLISHED(TPicture, TPersistent,
    Property("Data", &TPicture::Data, &TPicture::SetData));
// clang-format on

void TPicture::SetSize(int AWidth, int AHeight) {
    if (AWidth < 0 || AHeight < 0 || AWidth > MaxSide || AHeight > MaxSide)
        throw EInvalidGraphic("Invalid picture size " + std::to_string(AWidth) + " x " +
                              std::to_string(AHeight));
    if (AWidth == 0 || AHeight == 0) AWidth = AHeight = 0;
    FWidth = AWidth;
    FHeight = AHeight;
    FPixels.assign(size_t(AWidth) * size_t(AHeight), 0);
    Changed();
}

uint32_t TPicture::Pixel(int X, int Y) const {
    if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight)
        throw EListError::IndexOutOfBounds(X < 0 || X >= FWidth ? X : Y);
    return FPixels[size_t(Y) * size_t(FWidth) + size_t(X)];
}

void TPicture::SetPixel(int X, int Y, uint32_t Argb) {
    if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight)
        throw EListError::IndexOutOfBounds(X < 0 || X >= FWidth ? X : Y);
    FPixels[size_t(Y) * size_t(FWidth) + size_t(X)] = Argb;
    Changed();
}

void TPicture::FillRect(int X, int Y, int AWidth, int AHeight, uint32_t Argb) {
    int x0 = std::max(X, 0), y0 = std::max(Y, 0);
    int x1 = std::min(X + AWidth, FWidth), y1 = std::min(Y + AHeight, FHeight);
    for (int y = y0; y < y1; ++y)
        std::fill_n(FPixels.begin() + ptrdiff_t(y) * FWidth + x0, std::max(0, x1 - x0), Argb);
    Changed();
}

namespace {

void PutLE(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
}

uint32_t GetLE(const std::string& in, size_t pos, int bytes) {
    uint32_t value = 0;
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

void TPicture::SetData(const std::string& Value) {
    if (Value.empty()) return Clear();
    if (Value.size() < 4) throw EInvalidGraphic("Invalid picture data: no size");
    int width = int(GetLE(Value, 0, 2)), height = int(GetLE(Value, 2, 2));
    if (width > MaxSide || height > MaxSide || Value.size() != 4 + size_t(width) * size_t(height) * 4)
        throw EInvalidGraphic("Invalid picture data: " + std::to_string(Value.size()) + " bytes for " +
                              std::to_string(width) + " x " + std::to_string(height) + " pixels");
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = GetLE(Value, 4 + i * 4, 4);
    if (width == 0 || height == 0) width = height = 0, pixels.clear();
    FWidth = width;
    FHeight = height;
    FPixels = std::move(pixels);
    Changed();
}

bool TPicture::operator==(const TPicture& Other) const {
    return FWidth == Other.FWidth && FHeight == Other.FHeight && FPixels == Other.FPixels;
}

void TPicture::Assign(const TPersistent* Source) {
    const auto* picture = dynamic_cast<const TPicture*>(Source);
    if (!picture) return TPersistent::Assign(Source);
    FWidth = picture->FWidth;
    FHeight = picture->FHeight;
    FPixels = picture->FPixels;
    Changed();
}

void TPicture::Changed() {
    if (OnChange) OnChange(this);
}

} // namespace halvix
