#include "platform/widgetset/qt/QtTrayIconPeer.h"

#include <QCursor>
#include <QPixmap>

#include "platform/forms/CoolTrayIcon.h"
#include "platform/forms/Picture.h"
#include "platform/widgetset/qt/QtConvert.h"
#include "platform/widgetset/qt/QtWidgetSet.h"

namespace halvix {

TQtTrayIconPeer::TQtTrayIconPeer(TCoolTrayIcon& model, TQtWidgetSet* owner)
    : FModel(model), Owner(owner), FIcon(std::make_unique<QSystemTrayIcon>()) {
    QObject::connect(FIcon.get(), &QSystemTrayIcon::activated, FIcon.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) { Activated(reason); });
}

TQtTrayIconPeer::~TQtTrayIconPeer() {
    if (Owner) Owner->RemoveTrayIcon(this);
    Detach();
}

void TQtTrayIconPeer::Detach() {
    Owner = nullptr;
    if (FIcon) FIcon->hide();
    FIcon.reset();
}

void TQtTrayIconPeer::Activated(QSystemTrayIcon::ActivationReason reason) {
    QPoint at = QCursor::pos();
    TPoint pos{at.x(), at.y()};
    switch (reason) {
    case QSystemTrayIcon::Trigger: FModel.PeerMouse(tmLeftClick, pos); break;
    case QSystemTrayIcon::Context: FModel.PeerMouse(tmRightClick, pos); break;
    case QSystemTrayIcon::DoubleClick: FModel.PeerMouse(tmDoubleClick, pos); break;
    default: break;
    }
}

void TQtTrayIconPeer::SetIcon(const TPicture& icon) {
    if (!FIcon) return;
    QImage image = ToQt(icon);
    if (image.isNull()) {
        image = QImage(16, 16, QImage::Format_ARGB32);
        image.fill(QColor(0x40, 0x60, 0xA0));
    }
    FIcon->setIcon(QIcon(QPixmap::fromImage(image)));
}

void TQtTrayIconPeer::SetHint(const std::string& hint) {
    if (FIcon) FIcon->setToolTip(ToQt(hint));
}

void TQtTrayIconPeer::SetVisible(bool visible) {
    if (FIcon) FIcon->setVisible(visible);
}

} // namespace halvix
