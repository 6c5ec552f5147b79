#include "platform/widgetset/qt/QtLabelPeer.h"

#include "platform/widgetset/qt/QtConvert.h"

namespace halvix {

TQtLabelPeer::TQtLabelPeer(TControl& model) : TQtPeer(model, new QLabel) {
    View()->setTextFormat(Qt::PlainText);
    View()->setAlignment(ToQtTopAligned(taLeftJustify));
}

void TQtLabelPeer::SetText(const std::string& text) {
    if (View()) View()->setText(WithoutAccelerator(text));
}

void TQtLabelPeer::SetAlignment(TAlignment alignment) {
    if (View()) View()->setAlignment(ToQtTopAligned(alignment));
}

void TQtLabelPeer::SetWordWrap(bool wordWrap) {
    if (View()) View()->setWordWrap(wordWrap);
}

// A transparent label shows what lies behind it; an opaque one fills its colour.
void TQtLabelPeer::SetTransparent(bool transparent) {
    FTransparent = transparent;
    ApplyPalette();
}

} // namespace halvix
