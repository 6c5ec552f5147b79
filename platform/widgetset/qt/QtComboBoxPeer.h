// The Qt peer of a combo box: a QComboBox, editable unless csDropDownList, that never
// adds typed text to its list nor completes it. Typing reports the new text, choosing an
// item from the list reports the choice, and each character key first goes to the
// model's OnKeyPress.
#pragma once

#include <QComboBox>

#include "platform/widgetset/qt/QtControlPeer.h"

namespace halvix {

class TQtComboBoxPeer : public TQtPeer<TComboBoxPeer, QComboBox> {
public:
    explicit TQtComboBoxPeer(TControl& model);
    void SetText(const std::string& text) override;
    void SetStyle(TComboBoxStyle style) override;
    void SetItems(const TStrings& items) override;
    void SetItemIndex(int index) override;
    // The box's name is its edit field's and its list's too: a screen reader meets those.
    void SetAccessibleName(const std::string& name) override;

    bool WidgetEvent(QObject* watched, QEvent* event) override;

private:
    void ConnectEdit();
    void Chosen(int index);
    void NameParts();

    // Set while Enter is handled: the box's own matching of the text to an item is no
    // choice of the user.
    bool FEnterPressed = false;
};

} // namespace halvix
