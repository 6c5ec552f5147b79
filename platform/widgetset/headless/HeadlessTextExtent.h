// The headless widgetset's measure of text: deterministic and font-file free, so that
// tests of self-sizing controls know their figures in advance. Every character (UTF-8
// code point) advances half the font's pixel height, rounded up; a line is 6/5 of the
// pixel height (13 for the designed 11); lines break at line feeds and, given a wrap
// width, between words.
#pragma once

#include <string>

#include "platform/forms/FormTypes.h"

namespace halvix {

class TFont;

TSize HeadlessTextExtent(const TFont& font, const std::string& text, int wrapWidth = 0);

} // namespace halvix
