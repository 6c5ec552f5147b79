// The Qt peer of a windowed control with nothing of its own to show (a tab sheet, a plain
// container): an empty widget that holds its children's widgets.
#pragma once

#include <QWidget>

#include "platform/widgetset/qt/QtControlPeer.h"

namespace halvix {

class TQtWinControlPeer : public TQtPeer<TControlPeer, QWidget> {
public:
    explicit TQtWinControlPeer(TControl& model) : TQtPeer(model, new QWidget) {}
};

} // namespace halvix
