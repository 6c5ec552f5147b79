// The Qt peer of a panel: a widget that draws its outer and inner bevels and its caption
// (without accelerator marks) at the model's alignment; a click reports the model's click.
#pragma once

#include <QWidget>

#include "platform/widgetset/qt/QtControlPeer.h"

namespace halvix {

class TQtPanelWidget : public QWidget {
public:
    TBevelCut Outer = bvRaised, Inner = bvNone;
    int BevelWidth = 1, BorderWidth = 0;
    TAlignment Alignment = taCenter;
    QString Caption;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TQtPanelPeer : public TQtPeer<TPanelPeer, TQtPanelWidget> {
public:
    explicit TQtPanelPeer(TControl& model) : TQtPeer(model, new TQtPanelWidget) {}
    void SetText(const std::string& text) override;
    void SetBevels(TBevelCut outer, TBevelCut inner, int bevelWidth, int borderWidth) override;
    void SetAlignment(TAlignment alignment) override;

protected:
    bool ReportsClicks() const override { return true; }
};

// Draws a bevel of the given cut inside the rectangle, which it then shrinks by the width.
void DrawBevel(QPainter& painter, QRect& rect, TBevelCut cut, int width, const QPalette& palette);

} // namespace halvix
