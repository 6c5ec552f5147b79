// The Qt peer of an image: a widget that draws the model's picture at its top-left
// corner, centred or stretched, over its colour unless transparent; a click reports the
// model's click. A picture that acts takes the focus with Tab, is pressed with Space or
// Enter, and shows itself to a screen reader as a button whose action presses it.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "platform/widgetset/qt/QtControlPeer.h"

namespace halvix {

class TQtImageWidget : public QWidget {
public:
    QImage Image;
    bool Center = false, Stretch = false;
    // Set while the picture acts: what pressing it does.
    std::function<void()> Press;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class TQtImagePeer : public TQtPeer<TImagePeer, TQtImageWidget> {
public:
    explicit TQtImagePeer(TControl& model);
    void SetPicture(const TPicture& picture) override;
    void SetCenter(bool center) override;
    void SetStretch(bool stretch) override;
    void SetTransparent(bool transparent) override;
    void SetActs(bool acts) override;

protected:
    bool ReportsClicks() const override { return true; }
};

} // namespace halvix
