// The Qt peer of an image: a widget that draws the model's picture at its top-left
// corner, centred or stretched, over its colour unless transparent; a click reports the
// model's click.
#pragma once

#include <QImage>
#include <QWidget>

#include "platform/widgetset/qt/QtControlPeer.h"

namespace halvix {

class TQtImageWidget : public QWidget {
public:
    QImage Image;
    bool Center = false, Stretch = false;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TQtImagePeer : public TQtPeer<TImagePeer, TQtImageWidget> {
public:
    explicit TQtImagePeer(TControl& model) : TQtPeer(model, new TQtImageWidget) {}
    void SetPicture(const TPicture& picture) override;
    void SetCenter(bool center) override;
    void SetStretch(bool stretch) override;
    void SetTransparent(bool transparent) override;

protected:
    bool ReportsClicks() const override { return true; }
};

} // namespace halvix
