#include "platform/widgetset/qt/QtControlPeer.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/forms/Application.h"
#include "platform/forms/Control.h"
#include "platform/forms/Font.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/WinControl.h"
#include "platform/widgetset/qt/QtConvert.h"

namespace halvix {

namespace {
// Marks the widgets that peers own, so that a parent going first leaves them alone.
constexpr const char* PeerWidgetProperty = "halvixPeerWidget";
} // namespace

bool TQtEventFilter::eventFilter(QObject* watched, QEvent* event) {
    if (!Active) return false;
    bool consumed = false;
    Application->Dispatch(&FPeer.Model(), [&] { consumed = FPeer.WidgetEvent(watched, event); });
    return consumed;
}

TQtPeerState::TQtPeerState(TControl& model, QWidget* widget)
    : FModel(model), FWidget(widget), FFilter(*this) {
    widget->setProperty(PeerWidgetProperty, true);
    widget->hide();
    Watch(widget);
}

// Widgets of other peers that still live leave this one before it goes.
TQtPeerState::~TQtPeerState() {
    FFilter.Active = false;
    if (!FWidget) return;
    for (QWidget* child : FWidget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->property(PeerWidgetProperty).isValid()) continue;
        child->hide();
        child->setParent(nullptr);
    }
    delete FWidget.data();
}

TQtPeerState* QtPeer(TControlPeer* peer) { return dynamic_cast<TQtPeerState*>(peer); }

void TQtPeerState::Watch(QObject* object) { object->installEventFilter(&FFilter); }

bool TQtPeerState::WidgetEvent(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ContextMenu: {
        if (!FModel.PopupMenu()) return false;
        FModel.PeerContextMenu({static_cast<QContextMenuEvent*>(event)->globalPos().x(),
                                static_cast<QContextMenuEvent*>(event)->globalPos().y()});
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!ReportsClicks() || watched != FWidget || mouse->button() != Qt::LeftButton) return false;
        if (!FWidget->rect().contains(mouse->position().toPoint())) return false;
        FModel.PeerClicked();
        return true;
    }
    case QEvent::KeyPress:
        return KeyPressed(watched, event);
    default:
        return false;
    }
}

// A character key goes to the windowed model's OnKeyPress before the widget sees it: a
// key set to 0 is swallowed, a replaced one is typed in its place.
bool TQtPeerState::KeyPressed(QObject* watched, QEvent* event) {
    auto* windowed = dynamic_cast<TWinControl*>(&FModel);
    auto* key = static_cast<QKeyEvent*>(event);
    // A key that the focused widget passed on to its parents is not theirs to report.
    QWidget* focus = QApplication::focusWidget();
    if (!windowed || FResending || key->text().isEmpty() || (focus && watched != focus)) return false;
    std::string typed = FromQt(key->text());
    char original = typed[0];
    char changed = original;
    windowed->PeerKeyPress(changed);
    if (changed == original) return false;
    if (changed == 0) return true;
    QKeyEvent replaced(QEvent::KeyPress, 0, key->modifiers(), ToQt(std::string(1, changed)));
    FResending = true;
    QCoreApplication::sendEvent(watched, &replaced);
    FResending = false;
    return true;
}

void TQtPeerState::ApplyParentPeer(TControlPeer* parent) {
    TQtPeerState* qtParent = QtPeer(parent);
    ApplyParent(qtParent ? qtParent->Widget() : nullptr);
}

void TQtPeerState::ApplyParent(QWidget* parent) {
    if (!FWidget || FWidget->parentWidget() == parent) return;
    FWidget->setParent(parent);
    // A control without a parent shows nowhere until it gets one.
    if (!parent) return FWidget->hide();
    // Qt hides a widget that changes its parent.
    FWidget->setVisible(FShown);
}

void TQtPeerState::ApplyBounds(const TBounds& bounds) {
    if (FWidget) FWidget->setGeometry(ToQt(bounds));
}

void TQtPeerState::ApplyVisible(bool visible) {
    FShown = visible;
    if (FWidget) FWidget->setVisible(visible);
}

void TQtPeerState::ApplyFont(const TFont& font) {
    if (!FWidget) return;
    FWidget->setFont(ToQt(font));
    FTextColor = font.Color() == clBlack ? std::nullopt : ToQtColor(font.Color());
    ApplyPalette();
}

void TQtPeerState::ApplyColor(TColor color) {
    FBackColor = ToQtColor(color);
    ApplyPalette();
}

void TQtPeerState::ApplyPalette() {
    if (!FWidget) return;
    // Only the roles set here override what the widget inherits.
    QPalette palette;
    if (FTextColor)
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, *FTextColor);
    if (FBackColor)
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            palette.setColor(role, *FBackColor);
    FWidget->setPalette(palette);
    FWidget->setAutoFillBackground(FBackColor.has_value() && !FTransparent);
}

void TQtPeerState::ApplyCursor(TCursor cursor) {
    if (!FWidget) return;
    if (auto shape = ToQtCursor(cursor))
        FWidget->setCursor(*shape);
    else
        FWidget->unsetCursor();
}

// Tool tips take rich text when it looks like some; a hint is plain text.
QString ToQtHint(const std::string& hint) {
    if (hint.empty()) return {};
    return "<p style='white-space:pre'>" + ToQt(hint).toHtmlEscaped() + "</p>";
}

} // namespace halvix
