/*
 * Keeps a QComboBox in step with its model: the setters push under FPushing, while the activated
 * and textEdited signals carry the user's doing back. The edit field exists only while the box is
 * editable, so a change of style wires it anew through ConnectEdit. WidgetEvent marks Enter before
 * the box handles it, and Chosen then drops the choice that the box reports.
 */
#include "platform/widgetset/qt/QtComboBoxPeer.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/core/Strings.h"
#include "platform/forms/ComboBox.h"
#include "platform/widgetset/qt/QtConvert.h"

namespace halvix {

TQtComboBoxPeer::TQtComboBoxPeer(TControl& model) : TQtPeer(model, new QComboBox) {
    View()->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(View(), &QComboBox::activated, View(), [this](int index) { Chosen(index); });
    SetStyle(csDropDown);
}

void TQtComboBoxPeer::Chosen(int index) {
    if (FPushing || FEnterPressed) return;
    static_cast<TComboBox&>(Model()).PeerItemChosen(index);
}

void TQtComboBoxPeer::SetAccessibleName(const std::string& name) {
    TQtPeer::SetAccessibleName(name);
    NameParts();
}

void TQtComboBoxPeer::NameParts() {
    if (!View()) return;
    if (QLineEdit* edit = View()->lineEdit()) edit->setAccessibleName(View()->accessibleName());
    View()->view()->setAccessibleName(View()->accessibleName());
}

void TQtComboBoxPeer::ConnectEdit() {
    // Comes before the check, since a box without an edit field still has a list to name.
    NameParts();
    QLineEdit* edit = View()->lineEdit();
    if (!edit) return;
    View()->setCompleter(nullptr);
    Watch(edit);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString& text) {
        if (!FPushing) static_cast<TComboBox&>(Model()).PeerTextChanged(FromQt(text));
    });
}

void TQtComboBoxPeer::SetStyle(TComboBoxStyle style) {
    QComboBox* box = View();
    if (!box) return;
    TQtPushScope push(FPushing);
    bool editable = style != csDropDownList;
    if (box->isEditable() == editable) return;
    box->setEditable(editable);
    // Turning editable makes a new edit field, which has neither event filter, connection nor name
    // yet.
    ConnectEdit();
}

void TQtComboBoxPeer::SetItems(const TStrings& items) {
    if (!View()) return;
    TQtPushScope push(FPushing);
    // clear() and the index -1 below both empty the edit field, so what was typed is kept here and
    // put back last: with "ab" typed, new items "x" and "y" leave "ab" standing.
    QString text = View()->currentText();
    View()->clear();
    for (int i = 0; i < items.Count(); ++i) View()->addItem(ToQt(items.Get(i)));
    // Qt may make the first item added to an empty box current; the model chooses through
    // SetItemIndex instead.
    View()->setCurrentIndex(-1);
    if (View()->isEditable()) View()->setEditText(text);
}

void TQtComboBoxPeer::SetItemIndex(int index) {
    if (!View()) return;
    TQtPushScope push(FPushing);
    View()->setCurrentIndex(index);
}

void TQtComboBoxPeer::SetText(const std::string& text) {
    if (!View()) return;
    TQtPushScope push(FPushing);
    // A box without an edit field can show only its items: findText gives -1 for a text not among
    // them, which leaves none chosen.
    if (View()->isEditable())
        View()->setEditText(ToQt(text));
    else
        View()->setCurrentIndex(View()->findText(ToQt(text), Qt::MatchExactly));
}

bool TQtComboBoxPeer::WidgetEvent(QObject* watched, QEvent* event) {
    int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    if (!FEnterPressed && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // Until the key has been handled through, which ends before posted calls run.
        FEnterPressed = true;
        // With the view as context, the call is dropped if the widget goes first.
        QMetaObject::invokeMethod(
            View(), [this] { FEnterPressed = false; }, Qt::QueuedConnection);
    }
    return TQtPeerState::WidgetEvent(watched, event);
}

} // namespace halvix
