// The Qt peer of a memo: a QPlainTextEdit holding the model's lines (one per block);
// every edit by the user reports the whole text, and each character key first goes to
// the model's OnKeyPress.
#pragma once

#include <QPlainTextEdit>

#include "platform/widgetset/qt/QtControlPeer.h"

namespace halvix {

class TQtMemoPeer : public TQtPeer<TMemoPeer, QPlainTextEdit> {
public:
    explicit TQtMemoPeer(TControl& model);
    // The text as the model gives it: lines ended by CR LF.
    void SetText(const std::string& text) override;
    void SetLines(const TStrings& lines) override;
    void SetReadOnly(bool readOnly) override;
    void SetScrollBars(TScrollStyle scrollBars) override;
    void SetWordWrap(bool wordWrap) override;
    void SetBorderStyle(TBorderStyle style) override;
    void SetAlignment(TAlignment alignment) override;

private:
    void Show(const QString& text);
};

// The model's text (lines each ended by CR, LF or CR LF) as an editor shows it: lines
// joined by LF, with no empty line after the last one.
QString ToEditorText(const std::string& text);

} // namespace halvix
