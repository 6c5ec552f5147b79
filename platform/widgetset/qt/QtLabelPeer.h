// The Qt peer of a label: a QLabel showing the caption as plain text, without its
// accelerator marks; a click reports the model's click.
#pragma once

#include <QLabel>

#include "platform/widgetset/qt/QtControlPeer.h"

namespace halvix {

class TQtLabelPeer : public TQtPeer<TLabelPeer, QLabel> {
public:
    explicit TQtLabelPeer(TControl& model);
    void SetText(const std::string& text) override;
    void SetAlignment(TAlignment alignment) override;
    void SetWordWrap(bool wordWrap) override;
    void SetTransparent(bool transparent) override;

protected:
    bool ReportsClicks() const override { return true; }
};

} // namespace halvix
