#include "platform/widgetset/qt/QtImagePeer.h"

#include <QPainter>

#include "platform/widgetset/qt/QtConvert.h"

namespace halvix {

void TQtImageWidget::paintEvent(QPaintEvent*) {
    if (Image.isNull()) return;
    QPainter painter(this);
    if (Stretch) return painter.drawImage(rect(), Image);
    QPoint at(0, 0);
    if (Center) at = QPoint((width() - Image.width()) / 2, (height() - Image.height()) / 2);
    painter.drawImage(at, Image);
}

void TQtImagePeer::SetPicture(const TPicture& picture) {
    if (!View()) return;
    View()->Image = ToQt(picture);
    View()->update();
}

void TQtImagePeer::SetCenter(bool center) {
    if (!View()) return;
    View()->Center = center;
    View()->update();
}

void TQtImagePeer::SetStretch(bool stretch) {
    if (!View()) return;
    View()->Stretch = stretch;
    View()->update();
}

void TQtImagePeer::SetTransparent(bool transparent) {
    Transparent = transparent;
    ApplyPalette();
}

} // namespace halvix
