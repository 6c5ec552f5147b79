// TFont: a control's typeface, size, style and colour. Size (points) and Height (pixels,
// negative for the character height without leading) are two views of one value at 96
// pixels per inch. Publishes Charset, Color, Height, Name, Size and Style; OnChange
// tells the owning control, which forwards the font to its peer.
#pragma once

#include <string>

#include "platform/core/Persistent.h"
#include "platform/forms/FormTypes.h"

namespace halvix {

class TFont : public TPersistent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    static constexpr int PixelsPerInch = 96;

    TFont() = default;

    const std::string& Name() const { return FName; }
    void SetName(const std::string& value);
    int Height() const { return FHeight; }
    void SetHeight(int value);
    // The character height without leading, in pixels, whichever sign Height has.
    int PixelHeight() const;
    int Size() const;
    void SetSize(int value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    int Charset() const { return FCharset; }
    void SetCharset(int value);

    bool operator==(const TFont& other) const;
    void Assign(const TPersistent* source) override;

    TNotifyEvent OnChange;

private:
    void Changed();

    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    TFontStyles FStyle;
    TColor FColor = clBlack;
    int FCharset = 1; // the default character set
};

} // namespace halvix
