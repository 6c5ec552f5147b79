// The Qt peer of a splitter: a bar that the user drags along the axis its alignment
// gives; each mouse move reports how far the bar must go to follow the mouse from where
// the drag began.
#pragma once

#include <QWidget>

#include "platform/widgetset/qt/QtControlPeer.h"

namespace halvix {

class TQtSplitterPeer : public TQtPeer<TSplitterPeer, QWidget> {
public:
    explicit TQtSplitterPeer(TControl& model) : TQtPeer(model, new QWidget) {}
    void SetAlign(TAlign align) override { Align = align; }
    bool WidgetEvent(QObject* watched, QEvent* event) override;

private:
    bool Vertical() const { return Align == alTop || Align == alBottom; }
    // The model's position along the drag axis.
    int ModelPos() const;

    TAlign Align = alLeft;
    bool Dragging = false;
    int StartMouse = 0;
    int StartPos = 0;
};

} // namespace halvix
