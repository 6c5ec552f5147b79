// TPicture: a small image held as pixels (32-bit ARGB, row by row), which our own code
// draws or a form description gives as Data: two 16-bit little-endian numbers, width and
// height, then the pixels as 32-bit little-endian ARGB values. Empty when 0 x 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/core/Persistent.h"

namespace halvix {

class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

class TPicture : public TPersistent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    static constexpr int MaxSide = 1024;

    TPicture() = default;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Empty() const { return FWidth == 0 || FHeight == 0; }
    // A new size, every pixel transparent; raises EInvalidGraphic beyond MaxSide.
    void SetSize(int aWidth, int aHeight);
    // Raises EListError outside the picture.
    uint32_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, uint32_t argb);
    // Fills a rectangle, clipped to the picture.
    void FillRect(int x, int y, int aWidth, int aHeight, uint32_t argb);
    const std::vector<uint32_t>& Pixels() const { return FPixels; }

    // The Data format above; a text of the wrong length raises EInvalidGraphic.
    std::string Data() const;
    void SetData(const std::string& value);

    void Clear() { SetSize(0, 0); }
    bool operator==(const TPicture& other) const;
    void Assign(const TPersistent* source) override;

    TNotifyEvent OnChange;

private:
    void Changed();

    int FWidth = 0;
    int FHeight = 0;
    std::vector<uint32_t> FPixels;
};

} // namespace halvix
