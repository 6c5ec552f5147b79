#include "platform/forms/Font.h"

#include <cmath>

namespace halvix {

// clang-format off
HALVIX_PUBLISHED(TFont, TPersistent,
    Property("Charset", &TFont::Charset, &TFont::SetCharset),
    Property("Color", &TFont::Color, &TFont::SetColor),
    Property("Height", &TFont::Height, &TFont::SetHeight),
    Property("Name", &TFont::Name, &TFont::SetName),
    Property("Size", &TFont::Size, &TFont::SetSize),
    Property("Style", &TFont::Style, &TFont::SetStyle, FontStyleNames));
// clang-format on

namespace {
// Rounds halves away from zero, as the original conversions did.
int RoundHalfAway(double value) { return static_cast<int>(std::lround(value)); }
} // namespace

void TFont::SetName(const std::string& Value) {
    if (Value == FName) return;
    FName = Value;
    Changed();
}

void TFont::SetHeight(int Value) {
    if (Value == FHeight) return;
    FHeight = Value;
    Changed();
}

// A positive height is the cell with its leading, of which the characters take about 4/5.
int TFont::PixelHeight() const { return FHeight < 0 ? -FHeight : (FHeight * 4 + 2) / 5; }

// A negative height is the character height without leading, in pixels.
int TFont::Size() const { return RoundHalfAway(-FHeight * 72.0 / PixelsPerInch); }

void TFont::SetSize(int Value) { SetHeight(-RoundHalfAway(Value * double(PixelsPerInch) / 72.0)); }

void TFont::SetStyle(TFontStyles Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Changed();
}

void TFont::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    Changed();
}

void TFont::SetCharset(int Value) {
    if (Value == FCharset) return;
    FCharset = Value;
    Changed();
}

bool TFont::operator==(const TFont& Other) const {
    return FName == Other.FName && FHeight == Other.FHeight && FStyle == Other.FStyle &&
           FColor == Other.FColor && FCharset == Other.FCharset;
}

void TFont::Assign(const TPersistent* Source) {
    const auto* font = dynamic_cast<const TFont*>(Source);
    if (!font) return TPersistent::Assign(Source);
    if (*font == *this) return;
    FName = font->FName;
    FHeight = font->FHeight;
    FStyle = font->FStyle;
    FColor = font->FColor;
    FCharset = font->FCharset;
    Changed();
}

void TFont::Changed() {
    if (OnChange) OnChange(this);
}

} // namespace halvix
