#include "platform/widgetset/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <unistd.h>

#include "platform/widgetset/qt/QtConvert.h"
#include "platform/widgetset/qt/wayland/DataControlClipboard.h"

namespace halvix {

namespace {
bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

std::optional<std::string> ToolkitText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasText()) return std::nullopt;
    return FromQt(data->text());
}
} // namespace

const std::string& OwnClipboardMarker() {
    static const std::string marker = "application/x-halvix-owner-" + std::to_string(getpid());
    return marker;
}

std::optional<std::string> QtClipboardText() {
    if (OnWayland()) {
        TDataControlSelection selection = TDataControlClipboard().Read(OwnClipboardMarker());
        switch (selection.Kind) {
        case TDataControlSelection::TKind::Text: return std::move(selection.Text);
        case TDataControlSelection::TKind::NoText: return std::nullopt;
        // Our own data: QClipboard holds it in this process and answers without a wait.
        case TDataControlSelection::TKind::Marked:
        case TDataControlSelection::TKind::Unavailable: break;
        }
    }
    return ToolkitText();
}

void SetQtClipboardText(const std::string& text) {
    auto* data = new QMimeData;
    data->setText(ToQt(text));
    if (OnWayland()) data->setData(QString::fromStdString(OwnClipboardMarker()), QByteArray());
    // The clipboard takes the new data in place of all it held.
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

} // namespace halvix
