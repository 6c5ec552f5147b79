// What a self-sizing caption needs (TLabel, TStaticText with AutoSize): its text as drawn,
// its extent in its font as the installed widgetset measures it, and the bounds that fit
// that extent under the control's alignment in its parent and its text alignment.
#pragma once

#include <optional>
#include <string>

#include "platform/forms/FormTypes.h"

namespace halvix {

class TFont;

// The caption as shown: '&' marks the next character as the accelerator and is not drawn;
// "&&" draws one '&'.
std::string CaptionWithoutAccelerator(const std::string& caption);

// The extent of the caption as shown, in the form's units; nothing without a widgetset.
std::optional<TSize> CaptionExtent(const TFont& font, const std::string& caption, int wrapWidth = 0);

// Bounds of the extent's size, in the place of bounds. A control aligned to a side of its
// parent takes only the dimension across that side (the alignment sets the other); one
// that fills its parent keeps its bounds. A right-justified text keeps its right edge, so
// the control grows to the left.
TBounds FitBounds(const TBounds& bounds, TSize extent, TAlign align, TAlignment alignment);

} // namespace halvix
