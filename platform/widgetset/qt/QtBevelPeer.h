// The Qt peer of a bevel: a widget that draws a lowered or raised box, frame or line.
#pragma once

#include <QWidget>

#include "platform/widgetset/qt/QtControlPeer.h"

namespace halvix {

class TQtBevelWidget : public QWidget {
public:
    TQtBevelWidget() { setAttribute(Qt::WA_TransparentForMouseEvents); }
    TBevelShape Shape = bsBox;
    TBevelStyle Style = bsLowered;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TQtBevelPeer : public TQtPeer<TBevelPeer, TQtBevelWidget> {
public:
    explicit TQtBevelPeer(TControl& model) : TQtPeer(model, new TQtBevelWidget) {}
    void SetShape(TBevelShape shape, TBevelStyle style) override;
};

} // namespace halvix
