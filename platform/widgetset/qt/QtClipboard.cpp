#include "platform/widgetset/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/widgetset/qt/QtConvert.h"

namespace halvix {

std::optional<std::string> QtClipboardText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasText()) return std::nullopt;
    return FromQt(data->text());
}

void SetQtClipboardText(const std::string& text) {
    auto* data = new QMimeData;
    data->setText(ToQt(text));
    // The clipboard takes the new data in place of all it held.
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

} // namespace halvix
