/*
 * Translates MB_ flags into a QMessageBox, runs it modally and translates the pressed button back
 * into an ID code. The call returns once the box is answered; a watcher runs meanwhile from the
 * box's own loop.
 */
#include "platform/widgetset/qt/QtMessageBox.h"

#include <QPointer>

#include "platform/forms/FormTypes.h"
#include "platform/widgetset/qt/QtConvert.h"

namespace halvix {

namespace {

QMessageBox::Icon IconOf(unsigned flags) {
    // The icon sits in the second hex digit and the buttons in the first, so MB_YESNO |
    // MB_ICONWARNING is read once by each function under its own mask.
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons ButtonsOf(unsigned flags) {
    switch (flags & 0x0F) {
    case MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    // Button sets not named here show a single OK, and AnswerOf likewise turns other results into
    // IDOK.
    default:
        return QMessageBox::Ok;
    }
}

int AnswerOf(int button) {
    switch (button) {
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDOK;
    }
}

} // namespace

int ShowQtMessageBox(const std::string& text, const std::string& caption, unsigned flags,
                     const TQtMessageBoxWatcher& watcher) {
    QMessageBox box(IconOf(flags), ToQt(caption), ToQt(text), ButtonsOf(flags));
    // Error messages may quote outside text: never read as markup.
    box.setTextFormat(Qt::PlainText);
    // Escape and the close box then answer IDCANCEL.
    if ((flags & 0x0F) == MB_OKCANCEL) box.setEscapeButton(QMessageBox::Cancel);
    if (watcher) {
        QPointer<QMessageBox> shown(&box);
        // Queued before exec(), which blocks: the call is delivered by the loop that exec() runs.
        QMetaObject::invokeMethod(
            &box,
            [shown, watcher] {
                if (shown) watcher(*shown);
            },
            Qt::QueuedConnection);
    }
    return AnswerOf(box.exec());
}

} // namespace halvix
