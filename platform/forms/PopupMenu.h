// TMenu and TPopupMenu: a menu is a tree of TMenuItem under its root item Items. A popup
// menu opens at a screen position: OnPopup runs first (it may rebuild the items), then the
// widgetset shows the items; the chosen one reports its click. AutoPopup lets a control's
// right click open it.
#pragma once

#include "platform/core/Component.h"
#include "platform/forms/FormTypes.h"

namespace halvix {

class TMenuItem;

class TMenu : public TComponent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    explicit TMenu(TComponent* aOwner);
    ~TMenu() override;

    // The root item; the menu's entries are its sub-items.
    TMenuItem* Items() const { return FItems; }
    // The entry that is the default item, or nullptr.
    TMenuItem* DefaultItem() const;

private:
    TMenuItem* FItems;
};

class TPopupMenu : public TMenu {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    explicit TPopupMenu(TComponent* aOwner);

    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool value) { FAutoPopup = value; }
    // The control (or tray icon) whose click opened the menu last.
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* value);
    TPoint PopupPoint() const { return FPopupPoint; }

    // Runs OnPopup, then opens the menu at the screen position.
    virtual void Popup(int x, int y);
    // Runs OnPopup alone: the menu is about to be shown by someone else (a tray host).
    virtual void DoPopup();

    TNotifyEvent OnPopup;

    void Notification(TComponent* aComponent, TOperation operation) override;

private:
    bool FAutoPopup = true;
    TComponent* FPopupComponent = nullptr;
    TPoint FPopupPoint;
};

} // namespace halvix
