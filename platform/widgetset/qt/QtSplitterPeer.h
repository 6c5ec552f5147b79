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
    void SetAlign(TAlign align) override { FAlign = align; }
    bool WidgetEvent(QObject* watched, QEvent* event) override;

private:
    bool Vertical() const { return FAlign == alTop || FAlign == alBottom; }
    // The model's position along the drag axis.
    int ModelPos() const;

    TAlign FAlign = alLeft;
    bool FDragging = false;
    int FStartMouse = 0;
    int FStartPos = 0;
};

} // namespace halvix
