#include "platform/widgetset/qt/QtStaticTextPeer.h"

#include "platform/widgetset/qt/QtConvert.h"

namespace halvix {

// The text starts at the border, without the indent QLabel gives framed text: an
// autosized static text has room for its caption and its border, no more.
TQtStaticTextPeer::TQtStaticTextPeer(TControl& model) : TQtPeer(model, new QLabel) {
    View()->setTextFormat(Qt::PlainText);
    View()->setIndent(0);
    View()->setAlignment(ToQtTopAligned(taLeftJustify));
}

void TQtStaticTextPeer::SetText(const std::string& text) {
    if (View()) View()->setText(WithoutAccelerator(text));
}

void TQtStaticTextPeer::SetAlignment(TAlignment alignment) {
    if (View()) View()->setAlignment(ToQtTopAligned(alignment));
}

void TQtStaticTextPeer::SetBorderStyle(TStaticBorderStyle style) {
    if (!View()) return;
    switch (style) {
    case sbsNone:
        View()->setFrameStyle(QFrame::NoFrame);
        break;
    case sbsSingle:
        View()->setFrameStyle(QFrame::Box | QFrame::Plain);
        break;
    case sbsSunken:
        View()->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    }
}

} // namespace halvix
