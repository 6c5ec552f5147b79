// The Qt peer of a button: a QPushButton ('&' marks its accelerator as on the original
// platform); a press reports the model's click.
#pragma once

#include <QPushButton>

#include "platform/widgetset/qt/QtControlPeer.h"

namespace halvix {

class TQtButtonPeer : public TQtPeer<TButtonPeer, QPushButton> {
public:
    explicit TQtButtonPeer(TControl& model);
    void SetText(const std::string& text) override;
    void SetDefault(bool isDefault) override;
};

} // namespace halvix
