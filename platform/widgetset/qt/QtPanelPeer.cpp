/*
 * Paints a panel from the outside in: outer bevel, plain border, inner bevel, then the caption in
 * what is left. The peer's setters store values in the widget and call update, which lets Qt merge
 * several changes into one paintEvent.
 */
#include "platform/widgetset/qt/QtPanelPeer.h"

#include <QPainter>
#include <qdrawutil.h>

#include "platform/widgetset/qt/QtConvert.h"

namespace halvix {

void DrawBevel(QPainter& painter, QRect& rect, TBevelCut cut, int width, const QPalette& palette) {
    if (cut == bvNone) return;
    // bvSpace draws nothing but still takes up its width, while bvNone leaves the rectangle
    // untouched.
    if (cut != bvSpace) qDrawShadePanel(&painter, rect, palette, cut == bvLowered, width);
    rect.adjust(width, width, -width, -width);
}

void TQtPanelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect r = rect();
    DrawBevel(painter, r, Outer, BevelWidth, palette());
    // With both bevels present, BevelWidth 1 and BorderWidth 2, a 100 by 40 widget leaves 92 by 32
    // for the caption.
    r.adjust(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
    DrawBevel(painter, r, Inner, BevelWidth, palette());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(r, int(ToQt(Alignment)), Caption);
}

void TQtPanelPeer::SetText(const std::string& text) {
    if (!View()) return;
    View()->Caption = WithoutAccelerator(text);
    View()->update();
}

void TQtPanelPeer::SetBevels(TBevelCut outer, TBevelCut inner, int bevelWidth, int borderWidth) {
    if (!View()) return;
    View()->Outer = outer;
    View()->Inner = inner;
    View()->BevelWidth = bevelWidth;
    View()->BorderWidth = borderWidth;
    View()->update();
}

void TQtPanelPeer::SetAlignment(TAlignment alignment) {
    if (!View()) return;
    View()->Alignment = alignment;
    View()->update();
}

} // namespace halvix
