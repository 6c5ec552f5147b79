// The Qt peer of a check list box: a QListWidget whose items carry check boxes; a header
// item has none and is drawn bold. The user's tick reports the item's new state.
#pragma once

#include <QListWidget>

#include "platform/widgetset/qt/QtControlPeer.h"

namespace halvix {

class TQtCheckListBoxPeer : public TQtPeer<TCheckListBoxPeer, QListWidget> {
public:
    explicit TQtCheckListBoxPeer(TControl& model);
    void SetItems(const TStrings& items, const std::vector<TCheckListItemState>& states) override;
    void SetChecked(int index, bool checked) override;
};

} // namespace halvix
