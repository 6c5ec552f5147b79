// The popup menus of the Qt widgetset: a QMenu built from a menu model's visible items
// (separators, sub-menus, checks and radio groups), its default item in bold. A chosen
// item reports its click from the message loop once the menu has closed, and only if
// the item is still in the menu then. The same builder fills the menu that a tray host
// draws (exported over D-Bus), where no bold exists: the default item carries the check
// mark there, and radio entries that are never marked show no mark at all.
#pragma once

#include <QMenu>
#include <QObject>
#include <memory>

#include "platform/forms/FormTypes.h"

namespace halvix {

class TPopupMenu;
class TMenuItem;

class TQtPopupMenu {
public:
    TQtPopupMenu();
    ~TQtPopupMenu();
    TQtPopupMenu(const TQtPopupMenu&) = delete;
    TQtPopupMenu& operator=(const TQtPopupMenu&) = delete;

    // Replaces the open menu (if any) with this model's, at a screen position.
    void Open(TPopupMenu& menu, TPoint screenPos);
    // The open menu, or nullptr.
    QMenu* Menu() const;
    // Fills a menu that stays the model's (a tray host shows it), replacing its items.
    void Export(TPopupMenu& menu, QMenu& target);

private:
    class TWatcher;
    void Fill(QMenu& menu, TMenuItem& parent, bool exported);
    void Chosen(TMenuItem* item);

    std::unique_ptr<TWatcher> FWatcher; // forgets the model when it is destroyed
    std::unique_ptr<QMenu> FOpen;
    QObject FContext; // owns the queued reports of chosen items
};

} // namespace halvix
