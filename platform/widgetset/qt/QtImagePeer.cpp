/*
 * Draws the model's picture and lets it act as a button. SetActs fills or empties the widget's
 * Press function, and that one field decides whether the keys work and what role and action a
 * screen reader is told of. The other setters store a value and ask for a repaint, which
 * paintEvent does from the fields.
 */
#include "platform/widgetset/qt/QtImagePeer.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "platform/forms/Control.h"
#include "platform/widgetset/qt/QtConvert.h"

namespace halvix {

namespace {

// A picture as a screen reader sees it: a graphic, or a button with a press action while
// it acts.
class TQtAccessibleImage : public QAccessibleWidget {
public:
    explicit TQtAccessibleImage(TQtImageWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

    QAccessible::Role role() const override {
        // Asked anew each time, so the role follows SetActs although the interface object stays
        // the same.
        return Image().Press ? QAccessible::Button : QAccessible::Graphic;
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (Image().Press) names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& actionName) override {
        if (actionName == pressAction() && Image().Press)
            Image().Press();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    // The cast holds because AccessibleImage makes this object for a TQtImageWidget and nothing
    // else.
    TQtImageWidget& Image() const { return *static_cast<TQtImageWidget*>(widget()); }
};

QAccessibleInterface* AccessibleImage(const QString&, QObject* object) {
    auto* image = dynamic_cast<TQtImageWidget*>(object);
    // Null tells Qt that this factory does not know the object, and it asks the next one.
    return image ? new TQtAccessibleImage(image) : nullptr;
}

} // namespace

void TQtImageWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawn before the test for an empty picture, so that the focus shows even with no image.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    if (Image.isNull()) return;
    if (Stretch) return painter.drawImage(rect(), Image);
    QPoint at(0, 0);
    // A 40 pixel wide image in a 100 pixel wide widget starts at 30; one of 140 starts at -20 and
    // is cut equally on both sides.
    if (Center) at = QPoint((width() - Image.width()) / 2, (height() - Image.height()) / 2);
    painter.drawImage(at, Image);
}

void TQtImageWidget::keyPressEvent(QKeyEvent* event) {
    bool pressKey =
        event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries KeypadModifier, so that one is let through; with Ctrl, Alt
    // or Shift the key goes to QWidget, which passes it on to the parent.
    if (!Press || !pressKey || event->modifiers() & ~Qt::KeypadModifier) return QWidget::keyPressEvent(event);
    Press();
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
    FTransparent = transparent;
    ApplyPalette();
}

// Each new image peer moves the factory to the end of Qt's list; removing it first keeps it there
// once.
TQtImagePeer::TQtImagePeer(TControl& model) : TQtPeer(model, new TQtImageWidget) {
    // Before the picture is first asked for its interface, which the accessibility cache
    // then keeps; and last, so that it is asked before the widgets' own factory, which a
    // new QApplication installs again.
    QAccessible::removeFactory(AccessibleImage);
    QAccessible::installFactory(AccessibleImage);
}

void TQtImagePeer::SetActs(bool acts) {
    if (!View()) return;
    TControl* model = &Model();
    // Captures the model and not the peer. An empty function ends the acting for keys and screen
    // readers alike, and the focus policy follows it.
    View()->Press = acts ? std::function<void()>([model] { model->PeerClicked(); }) : nullptr;
    View()->setFocusPolicy(acts ? Qt::StrongFocus : Qt::NoFocus);
}

} // namespace halvix
