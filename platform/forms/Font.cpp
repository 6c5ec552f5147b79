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

void TFont::SetName(const std::string& value) {
    if (value == FName) return;
    FName = value;
    Changed();
}

void TFont::SetHeight(int value) {
    if (value == FHeight) return;
    FHeight = value;
    Changed();
}

// A positive height is the cell with its leading, of which the characters take about 4/5.
int TFont::PixelHeight() const { return FHeight < 0 ? -FHeight : (FHeight * 4 + 2) / 5; }

// A negative height is the character height without leading, in pixels.
int TFont::Size() const { return RoundHalfAway(-FHeight * 72.0 / PixelsPerInch); }

void TFont::SetSize(int value) { SetHeight(-RoundHalfAway(value * double(PixelsPerInch) / 72.0)); }

void TFont::SetStyle(TFontStyles value) {
    if (value == FStyle) return;
    FStyle = value;
    Changed();
}

void TFont::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    Changed();
}

void TFont::SetCharset(int value) {
    if (value == FCharset) return;
    FCharset = value;
    Changed();
}

bool TFont::operator==(const TFont& other) const {
    return FName == other.FName && FHeight == other.FHeight && FStyle == other.FStyle &&
           FColor == other.FColor && FCharset == other.FCharset;
}

void TFont::Assign(const TPersistent* source) {
    const auto* font = dynamic_cast<const TFont*>(source);
    if (!font) return TPersistent::Assign(source);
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
