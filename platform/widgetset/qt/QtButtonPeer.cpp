/*
 * Shows a button as a QPushButton and passes its clicks to the model.
 */
#include "platform/widgetset/qt/QtButtonPeer.h"

#include "platform/forms/Control.h"
#include "platform/widgetset/qt/QtConvert.h"

namespace halvix {

TQtButtonPeer::TQtButtonPeer(TControl& model) : TQtPeer(model, new QPushButton) {
    View()->setAutoDefault(false);
    // The view is also the context object, so the connection ends with the widget.
    QObject::connect(View(), &QPushButton::clicked, View(), [this] { Model().PeerClicked(); });
}

void TQtButtonPeer::SetText(const std::string& text) {
    if (View()) View()->setText(ToQt(text));
}

void TQtButtonPeer::SetDefault(bool isDefault) {
    if (View()) View()->setDefault(isDefault);
}

} // namespace halvix
