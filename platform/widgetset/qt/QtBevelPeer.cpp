/*
 * Paints a bevel with Qt's shade functions from the shape and style that the peer stores in the
 * widget. SetShape only records them and asks for a repaint; paintEvent reads them when Qt
 * delivers it.
 */
#include "platform/widgetset/qt/QtBevelPeer.h"

#include <QPainter>
#include <qdrawutil.h>

namespace halvix {

void TQtBevelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    bool sunken = Style == bsLowered;
    QRect r = rect();
    const QPalette& pal = palette();
    switch (Shape) {
    case bsBox:
        qDrawShadePanel(&painter, r, pal, sunken, 1);
        break;
    case bsFrame:
        qDrawShadeRect(&painter, r, pal, sunken, 1, 0);
        break;
    case bsTopLine:
        // A shade line of width 1 is two pixels thick, one dark and one light, so it is set one
        // pixel in to stay inside the widget.
        qDrawShadeLine(&painter, r.left(), r.top() + 1, r.right(), r.top() + 1, pal, sunken, 1, 0);
        break;
    case bsBottomLine:
        qDrawShadeLine(&painter, r.left(), r.bottom() - 1, r.right(), r.bottom() - 1, pal, sunken, 1, 0);
        break;
    case bsLeftLine:
        qDrawShadeLine(&painter, r.left() + 1, r.top(), r.left() + 1, r.bottom(), pal, sunken, 1, 0);
        break;
    case bsRightLine:
        qDrawShadeLine(&painter, r.right() - 1, r.top(), r.right() - 1, r.bottom(), pal, sunken, 1, 0);
        break;
    case bsSpacer:
        break;
    }
}

void TQtBevelPeer::SetShape(TBevelShape shape, TBevelStyle style) {
    if (!View()) return;
    View()->Shape = shape;
    View()->Style = style;
    View()->update();
}

} // namespace halvix
