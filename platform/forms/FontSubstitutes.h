// The one table that maps the typefaces form descriptions name (fonts of the platform the
// forms were designed on) to installed fonts with the same metrics, so that a caption
// takes the width it was designed with. FORMS.md lists the table; a widgetset asks it for
// every font it makes. A name the table does not hold is used as it is.
#pragma once

#include <span>
#include <string>

namespace halvix {

// The generic family of a typeface: where the substitute is missing, the desktop's font
// matcher falls back to a font of this kind.
enum TFontFamilyKind { fkSans, fkSerif, fkMono };

struct TFontSubstitute {
    const char* Described;
    const char* Installed;
    TFontFamilyKind Kind;
};

std::span<const TFontSubstitute> FontSubstitutes();
// The table's entry for a described name (compared without regard to case), or nullptr.
const TFontSubstitute* FindFontSubstitute(const std::string& described);

} // namespace halvix
