/*
 * Builds Qt menus from a menu model, either as a popup of its own (Open) or inside a caller's menu
 * (Export), both through the recursive Fill. A triggered action leads to Chosen, which queues the
 * model's click and checks the item again when the call runs. FWatcher holds the model given last
 * to Open or Export, so one object answers for one model at a time.
 */
#include "platform/widgetset/qt/QtPopupMenu.h"

#include <QActionGroup>
#include <map>

#include "platform/forms/MenuItem.h"
#include "platform/forms/PopupMenu.h"
#include "platform/widgetset/qt/QtConvert.h"

namespace halvix {

// Clears Model when the menu is destroyed; otherwise a queued click could follow a dangling
// pointer.
class TQtPopupMenu::TWatcher : public TComponent {
public:
    TWatcher() : TComponent(nullptr) {}
    void Watch(TPopupMenu* menu) {
        if (Model) RemoveFreeNotification(Model);
        Model = menu;
        if (menu) FreeNotification(menu);
    }
    void Notification(TComponent* aComponent, TOperation operation) override {
        TComponent::Notification(aComponent, operation);
        if (operation == opRemove && aComponent == Model) Model = nullptr;
    }
    TPopupMenu* Model = nullptr;
};

namespace {

// Searches all levels below the parent. The item is only compared by address and never
// dereferenced, so the pointer may belong to an item already deleted.
bool Contains(const TMenuItem& parent, const TMenuItem* item) {
    for (int i = 0; i < parent.Count(); ++i)
        if (parent.Items(i) == item || Contains(*parent.Items(i), item)) return true;
    return false;
}

} // namespace

TQtPopupMenu::TQtPopupMenu() : FWatcher(std::make_unique<TWatcher>()) {}

// FContext is declared last and so destroyed first, which drops queued clicks before the FWatcher
// they read is gone.
TQtPopupMenu::~TQtPopupMenu() = default;

QMenu* TQtPopupMenu::Menu() const { return FOpen.get(); }

void TQtPopupMenu::Open(TPopupMenu& menu, TPoint screenPos) {
    FOpen = std::make_unique<QMenu>();
    FWatcher->Watch(&menu);
    Fill(*FOpen, *menu.Items(), false);
    FOpen->popup(QPoint(screenPos.X, screenPos.Y));
}

void TQtPopupMenu::Export(TPopupMenu& menu, QMenu& target) {
    FWatcher->Watch(&menu);
    target.clear();
    // clear() removes the actions, but the sub-menus made by addMenu remain children of the target
    // and would pile up with each export.
    for (QMenu* sub : target.findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) delete sub;
    Fill(target, *menu.Items(), true);
}

void TQtPopupMenu::Fill(QMenu& menu, TMenuItem& parent, bool exported) {
    // The groups are local to one call, so radio items with the same GroupIndex in different
    // sub-menus do not uncheck each other.
    std::map<int, QActionGroup*> groups;
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem* item = parent.Items(i);
        if (!item->Visible()) continue;
        if (item->IsLine()) {
            menu.addSeparator();
            continue;
        }
        if (item->Count() > 0) {
            QMenu* sub = menu.addMenu(ToQt(item->ShownCaption()));
            sub->setEnabled(item->Enabled());
            Fill(*sub, *item, exported);
            continue;
        }
        QAction* action = menu.addAction(ToQt(item->ShownCaption()));
        action->setEnabled(item->Enabled());
        if (exported) {
            // Checkable must be set first, since Qt ignores setChecked on an action that is not
            // checkable.
            action->setCheckable(item->Checked() || item->Default());
            action->setChecked(item->Checked() || item->Default());
        } else {
            action->setCheckable(item->Checked() || item->RadioItem() || item->AutoCheck());
            action->setChecked(item->Checked());
        }
        if (item->RadioItem() && !exported) {
            auto& group = groups[item->GroupIndex()];
            if (!group) group = new QActionGroup(&menu);
            group->addAction(action);
        }
        if (item->Default()) {
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
        }
        QObject::connect(action, &QAction::triggered, &FContext, [this, item] { Chosen(item); });
    }
}

// The click runs once the menu is closed, from the message loop, so that its handler may
// open or rebuild menus; an item that left the menu meanwhile is not run.
void TQtPopupMenu::Chosen(TMenuItem* item) {
    QMetaObject::invokeMethod(
        &FContext,
        [this, item] {
            TPopupMenu* model = FWatcher->Model;
            if (model && Contains(*model->Items(), item)) item->PeerClicked();
        },
        Qt::QueuedConnection);
}

} // namespace halvix
