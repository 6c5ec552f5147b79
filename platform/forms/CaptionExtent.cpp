/*
 * Measures a caption without its accelerator marks and fits a control's bounds to the result.
 */
#include "platform/forms/CaptionExtent.h"

#include "platform/forms/WidgetSet.h"

namespace halvix {

std::string CaptionWithoutAccelerator(const std::string& caption) {
    std::string shown;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') {
            shown += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
            // The second '&' of a pair is skipped, so it cannot mark an accelerator: "&&&File"
            // gives "&File". A single '&' at the end is dropped.
            shown += '&';
            ++i;
        }
    }
    return shown;
}

std::optional<TSize> CaptionExtent(const TFont& font, const std::string& caption, int wrapWidth) {
    TWidgetSet* ws = WidgetSet();
    if (!ws) return std::nullopt;
    return ws->TextExtent(font, CaptionWithoutAccelerator(caption), wrapWidth);
}

TBounds FitBounds(const TBounds& bounds, TSize extent, TAlign align, TAlignment alignment) {
    TBounds fitted = bounds;
    bool width = align == alNone || align == alLeft || align == alRight;
    bool height = align == alNone || align == alTop || align == alBottom;
    if (width) {
        fitted.Width = extent.cx;
        // With Left 10, Width 50 and an extent of 30, the right edge stays at 60 and Left becomes
        // 30.
        if (alignment == taRightJustify) fitted.Left = bounds.Right() - extent.cx;
    }
    if (height) fitted.Height = extent.cy;
    return fitted;
}

} // namespace halvix
