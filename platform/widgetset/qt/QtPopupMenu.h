// The popup menus of the Qt widgetset: a QMenu built from a menu model's visible items
// (separators, sub-menus, checks and radio groups), its default item in bold. A chosen
// item reports its click from the message loop once the menu has closed, and only if
// the item is still in the menu then.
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

private:
    class TWatcher;
    void Fill(QMenu& menu, TMenuItem& parent);
    void Chosen(TMenuItem* item);

    std::unique_ptr<TWatcher> Watcher; // forgets the model when it is destroyed
    std::unique_ptr<QMenu> Open_;
    QObject Context; // owns the queued reports of chosen items
};

} // namespace halvix
