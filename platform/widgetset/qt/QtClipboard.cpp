#include "platform/widgetset/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSocketNotifier>
#include <unistd.h>

#include "platform/widgetset/qt/QtConvert.h"
#include "platform/widgetset/qt/QtFocusMoment.h"
#include "platform/widgetset/qt/wayland/DataControlClipboard.h"
#include "platform/widgetset/qt/wayland/DataControlOwner.h"

namespace halvix {

namespace {
using TKind = TDataControlSelection::TKind;

// How long a clipboard exchange may stay silent before it is given up.
constexpr std::chrono::milliseconds ClipboardTimeout{2000};

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

std::optional<std::string> ToolkitText(QClipboard::Mode mode = QClipboard::Clipboard) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    if (!data || !data->hasText()) return std::nullopt;
    return FromQt(data->text());
}

void SetToolkitText(const std::string& text) {
    auto* data = new QMimeData;
    data->setText(ToQt(text));
    // The clipboard takes the new data in place of all it held.
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}
} // namespace

const std::string& OwnClipboardMarker() {
    static const std::string marker = "application/x-halvix-owner-" + std::to_string(getpid());
    return marker;
}

TQtClipboard::TQtClipboard() = default;

TQtClipboard::~TQtClipboard() = default;

std::optional<std::string> TQtClipboard::Text() {
    if (!OnWayland() || QGuiApplication::clipboard()->ownsClipboard()) return ToolkitText();
    if (!FNoDataControl) {
        TDataControlSelection selection = TDataControlClipboard(ClipboardTimeout).Read(OwnClipboardMarker());
        switch (selection.Kind) {
        case TKind::Text:
            return std::move(selection.Text);
        case TKind::NoText:
            return std::nullopt;
        case TKind::Marked:
            if (FOwner && FOwner->Owns()) return FOwner->Text();
            return ToolkitText();
        case TKind::Unavailable:
            break;
        }
    }
    // Qt's clipboard is current while a window of this program has the focus; where the
    // desktop gives none, it holds what Qt saw last.
    TQtFocusMoment focus(FocusWait);
    return ToolkitText();
}

std::optional<std::string> TQtClipboard::SelectionText() {
    QClipboard* toolkit = QGuiApplication::clipboard();
    auto toolkitSelection = [toolkit]() -> std::optional<std::string> {
        if (!toolkit->supportsSelection()) return std::nullopt;
        return ToolkitText(QClipboard::Selection);
    };
    if (!OnWayland() || toolkit->ownsSelection()) return toolkitSelection();
    if (!FNoDataControl) {
        // This program never places a primary selection through data-control: no marker.
        TDataControlSelection selection =
            TDataControlClipboard(ClipboardTimeout).Read({}, TSeatSelection::Primary);
        if (selection.Kind == TKind::Text) return std::move(selection.Text);
        if (selection.Kind != TKind::Unavailable) return std::nullopt;
    }
    // Without the focus, what Qt holds is an old selection: none is known then.
    TQtFocusMoment focus(FocusWait);
    if (!focus.Focused()) return std::nullopt;
    return toolkitSelection();
}

void TQtClipboard::SetText(const std::string& text) {
    if (OnWayland() && !FNoDataControl && WriteThroughDataControl(text)) return;
    SetToolkitText(text);
}

bool TQtClipboard::WriteThroughDataControl(const std::string& text) {
    if (!FOwner) {
        FOwner = TDataControlOwner::Connect(ClipboardTimeout);
        if (!FOwner) {
            FNoDataControl = true;
            return false;
        }
        // The compositor asks for the text on the owner's own connection, served here on
        // the GUI thread between other events.
        FOwnerEvents = std::make_unique<QSocketNotifier>(FOwner->Fd(), QSocketNotifier::Read);
        QObject::connect(FOwnerEvents.get(), &QSocketNotifier::activated, [this] {
            try {
                FOwner->Dispatch();
            } catch (const EWaylandError&) {
                // The compositor closed the connection; the next write makes a new one.
                DropOwner();
            }
        });
    }
    try {
        FOwner->SetText(text, OwnClipboardMarker());
        return true;
    } catch (const EWaylandError& error) {
        DropOwner();
        throw EClipboardException("The clipboard could not be written: " + error.Message());
    }
}

void TQtClipboard::DropOwner() {
    // Called from the notifier's own signal: it may go only once that has returned.
    if (FOwnerEvents) {
        FOwnerEvents->setEnabled(false);
        FOwnerEvents.release()->deleteLater();
    }
    FOwner.reset();
}

} // namespace halvix
