/*
 * Shows the model's text in a plain text editor and reports the user's edits back. Both SetText
 * and SetLines pass through ToEditorText and Show; FPushing is set while Show replaces the text,
 * so the textChanged handler can tell the model's changes from the user's.
 */
#include "platform/widgetset/qt/QtMemoPeer.h"

#include <QTextDocument>
#include <QTextOption>

#include "platform/core/Strings.h"
#include "platform/forms/Memo.h"
#include "platform/widgetset/qt/QtConvert.h"

namespace halvix {

// Turns CR and CR LF into LF, then drops one LF at the end: "a\r\nb\r\n" becomes "a\nb". Just one
// is dropped, so a last line that is empty survives: "a\r\n\r\n" becomes "a\n".
QString ToEditorText(const std::string& text) {
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            shown += '\n';
            // Skips the LF of a CR LF pair, which would otherwise count as a second line end.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            shown += text[i];
        }
    }
    if (!shown.empty() && shown.back() == '\n') shown.pop_back();
    return ToQt(shown);
}

TQtMemoPeer::TQtMemoPeer(TControl& model) : TQtPeer(model, new QPlainTextEdit) {
    QObject::connect(View(), &QPlainTextEdit::textChanged, View(), [this] {
        if (!FPushing && View()) static_cast<TMemo&>(Model()).PeerTextChanged(FromQt(View()->toPlainText()));
    });
}

void TQtMemoPeer::Show(const QString& text) {
    // setPlainText resets the cursor and the undo history, so text that is already shown is left
    // alone.
    if (!View() || View()->toPlainText() == text) return;
    TQtPushScope push(FPushing);
    View()->setPlainText(text);
}

void TQtMemoPeer::SetText(const std::string& text) { Show(ToEditorText(text)); }

void TQtMemoPeer::SetLines(const TStrings& lines) { Show(ToEditorText(lines.Text())); }

void TQtMemoPeer::SetReadOnly(bool readOnly) {
    if (View()) View()->setReadOnly(readOnly);
}

void TQtMemoPeer::SetScrollBars(TScrollStyle scrollBars) {
    if (!View()) return;
    bool horizontal = scrollBars == ssHorizontal || scrollBars == ssBoth;
    bool vertical = scrollBars == ssVertical || scrollBars == ssBoth;
    View()->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    View()->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TQtMemoPeer::SetWordWrap(bool wordWrap) {
    if (View()) View()->setLineWrapMode(wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TQtMemoPeer::SetBorderStyle(TBorderStyle style) {
    if (View())
        View()->setFrameStyle(style == bsNone ? QFrame::NoFrame : QFrame::StyledPanel | QFrame::Sunken);
}

void TQtMemoPeer::SetAlignment(TAlignment alignment) {
    if (!View()) return;
    QTextOption option = View()->document()->defaultTextOption();
    // Keeps the horizontal part alone. The option is copied, changed and set again, so the
    // document's other text options, such as wrapping, stay.
    option.setAlignment(ToQt(alignment) & Qt::AlignHorizontal_Mask);
    View()->document()->setDefaultTextOption(option);
}

} // namespace halvix
