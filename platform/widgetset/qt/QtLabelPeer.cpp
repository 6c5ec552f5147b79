#include "platform/widgetset/qt/QtLabelPeer.h"

#include "platform/widgetset/qt/QtConvert.h"

namespace halvix {

TQtLabelPeer::TQtLabelPeer(TControl& model) : TQtPeer(model, new QLabel) {
    View()->setTextFormat(Qt::PlainText);
    View()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TQtLabelPeer::SetText(const std::string& text) {
    if (View()) View()->setText(WithoutAccelerator(text));
}

// A label's text starts at its top; only the horizontal alignment is chosen.
void TQtLabelPeer::SetAlignment(TAlignment alignment) {
    if (View()) View()->setAlignment((ToQt(alignment) & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
}

void TQtLabelPeer::SetWordWrap(bool wordWrap) {
    if (View()) View()->setWordWrap(wordWrap);
}

// A transparent label shows what lies behind it; an opaque one fills its colour.
void TQtLabelPeer::SetTransparent(bool transparent) {
    Transparent = transparent;
    ApplyPalette();
}

} // namespace halvix
