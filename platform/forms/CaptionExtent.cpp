#include "platform/forms/CaptionExtent.h"

#include "platform/forms/WidgetSet.h"

namespace halvix {

std::string CaptionWithoutAccelerator(const std::string& caption) {
    std::string shown;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') {
            shown += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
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

TBounds FitBounds(const TBounds& Bounds, TSize Extent, TAlign Align, TAlignment Alignment) {
    TBounds fitted = Bounds;
    bool width = Align == alNone || Align == alLeft || Align == alRight;
    bool height = Align == alNone || Align == alTop || Align == alBottom;
    if (width) {
        fitted.Width = Extent.cx;
        if (Alignment == taRightJustify) fitted.Left = Bounds.Right() - Extent.cx;
    }
    if (height) fitted.Height = Extent.cy;
    return fitted;
}

} // namespace halvix
