/*
 * Turns left-button drags on the bar into PeerDragged calls on the model. A press records the
 * mouse and model positions, moves are measured against them, and the release ends the drag; other
 * events go to the base class.
 */
#include "platform/widgetset/qt/QtSplitterPeer.h"

#include <QMouseEvent>

#include "platform/forms/Splitter.h"

namespace halvix {

int TQtSplitterPeer::ModelPos() const { return Vertical() ? Model().Top() : Model().Left(); }

bool TQtSplitterPeer::WidgetEvent(QObject* watched, QEvent* event) {
    if (watched != Widget()) return TQtPeerState::WidgetEvent(watched, event);
    auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return TQtPeerState::WidgetEvent(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton) return false;
        FDragging = true;
        // Global coordinates are used because the bar moves during the drag, which would shift
        // widget-relative ones.
        FStartMouse =
            Vertical() ? mouse->globalPosition().toPoint().y() : mouse->globalPosition().toPoint().x();
        FStartPos = ModelPos();
        return true;
    case QEvent::MouseMove: {
        if (!FDragging) return false;
        int mouseNow =
            Vertical() ? mouse->globalPosition().toPoint().y() : mouse->globalPosition().toPoint().x();
        // Measured from the start, so no error builds up: start 100, mouse moved 30, model now at
        // 120 gives 10.
        int delta = FStartPos + (mouseNow - FStartMouse) - ModelPos();
        if (delta != 0) static_cast<TSplitter&>(Model()).PeerDragged(delta);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (mouse->button() != Qt::LeftButton) return false;
        FDragging = false;
        return true;
    default:
        return TQtPeerState::WidgetEvent(watched, event);
    }
}

} // namespace halvix
