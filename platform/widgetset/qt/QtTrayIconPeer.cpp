#include "platform/widgetset/qt/QtTrayIconPeer.h"

#include <QCursor>
#include <QPixmap>

#include "platform/forms/CoolTrayIcon.h"
#include "platform/forms/Picture.h"
#include "platform/forms/PopupMenu.h"
#include "platform/widgetset/qt/QtConvert.h"
#include "platform/widgetset/qt/QtDesktop.h"
#include "platform/widgetset/qt/QtPopupMenu.h"
#include "platform/widgetset/qt/QtWidgetSet.h"

namespace halvix {

TQtTrayIconPeer::TQtTrayIconPeer(TCoolTrayIcon& model, TQtWidgetSet* owner)
    : FModel(model), FOwner(owner), FIcon(std::make_unique<QSystemTrayIcon>()) {
    QObject::connect(FIcon.get(), &QSystemTrayIcon::activated, FIcon.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) { Activated(reason); });
    // Qt's tray draws an XEmbed icon's menu itself on a right click: the menu is set only
    // where the host draws it, and the model opens its own popup elsewhere.
    if (!QtStatusNotifierWatcherPresent()) return;
    FBuilder = std::make_unique<TQtPopupMenu>();
    FExported = std::make_unique<QMenu>();
    // A host asks for the menu's layout after AboutToShow, which Qt reports as this.
    QObject::connect(FExported.get(), &QMenu::aboutToShow, FExported.get(), [this] { MenuOpening(); });
    Export();
    FIcon->setContextMenu(FExported.get());
}

TQtTrayIconPeer::~TQtTrayIconPeer() {
    if (FOwner) FOwner->RemoveTrayIcon(this);
    Detach();
}

void TQtTrayIconPeer::Detach() {
    FOwner = nullptr;
    if (FIcon) FIcon->hide();
    FIcon.reset();
    FExported.reset();
    FBuilder.reset();
}

// The items as the model has them now; the host's next reading shows them.
void TQtTrayIconPeer::Export() {
    if (!FExported) return;
    if (TPopupMenu* menu = FModel.PopupMenu())
        FBuilder->Export(*menu, *FExported);
    else
        FExported->clear();
}

void TQtTrayIconPeer::MenuOpening() {
    FModel.PeerMenuOpening();
    Export();
}

void TQtTrayIconPeer::Activated(QSystemTrayIcon::ActivationReason reason) {
    QPoint at = QCursor::pos();
    TPoint pos{at.x(), at.y()};
    bool host = FExported != nullptr; // a StatusNotifier host: activations, not clicks
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        FModel.PeerMouse(host ? tmActivate : tmLeftClick, pos);
        break;
    case QSystemTrayIcon::Context:
        FModel.PeerMouse(tmRightClick, pos);
        break;
    case QSystemTrayIcon::DoubleClick:
        FModel.PeerMouse(tmDoubleClick, pos);
        break;
    case QSystemTrayIcon::MiddleClick:
        FModel.PeerMouse(tmMiddleClick, pos);
        break;
    default:
        break;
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
