// The Qt peer of a static text: a QLabel with the caption as plain text in a frame of
// the model's border style; a click reports the model's click.
#pragma once

#include <QLabel>

#include "platform/widgetset/qt/QtControlPeer.h"

namespace halvix {

class TQtStaticTextPeer : public TQtPeer<TStaticTextPeer, QLabel> {
public:
    explicit TQtStaticTextPeer(TControl& model);
    void SetText(const std::string& text) override;
    void SetAlignment(TAlignment alignment) override;
    void SetBorderStyle(TStaticBorderStyle style) override;

protected:
    bool ReportsClicks() const override { return true; }
};

} // namespace halvix
