/*
 * Fills a QListWidget from the model's strings and the states that run parallel to them, and sends
 * the user's ticks back to the model by row. Qt emits itemChanged for changes made by code as
 * well, so both setters raise FPushing and the handler drops what arrives meanwhile.
 */
#include "platform/widgetset/qt/QtCheckListBoxPeer.h"

#include "platform/core/Strings.h"
#include "platform/forms/CheckListBox.h"
#include "platform/widgetset/qt/QtConvert.h"

namespace halvix {

TQtCheckListBoxPeer::TQtCheckListBoxPeer(TControl& model) : TQtPeer(model, new QListWidget) {
    View()->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(View(), &QListWidget::itemChanged, View(), [this](QListWidgetItem* item) {
        // itemChanged also tells of changes to font or flags; a header lacks the checkable flag
        // and so reports nothing.
        if (FPushing || !View() || !(item->flags() & Qt::ItemIsUserCheckable)) return;
        static_cast<TCheckListBox&>(Model()).PeerCheckChanged(View()->row(item),
                                                              item->checkState() == Qt::Checked);
    });
}

void TQtCheckListBoxPeer::SetItems(const TStrings& items, const std::vector<TCheckListItemState>& states) {
    if (!View()) return;
    TQtPushScope push(FPushing);
    View()->clear();
    for (int i = 0; i < items.Count(); ++i) {
        auto* item = new QListWidgetItem(ToQt(items.Get(i)), View());
        // Needs a state for each item: at() throws when states is the shorter.
        const TCheckListItemState& state = states.at(std::size_t(i));
        if (state.Header) {
            item->setFlags(Qt::ItemIsEnabled);
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        } else {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(state.Checked ? Qt::Checked : Qt::Unchecked);
        }
    }
}

void TQtCheckListBoxPeer::SetChecked(int index, bool checked) {
    // item() gives nullptr for a row outside the list, so such an index changes nothing.
    if (!View() || !View()->item(index)) return;
    TQtPushScope push(FPushing);
    View()->item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

} // namespace halvix
