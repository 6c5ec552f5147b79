// TQtWidgetSet: the on-screen widgetset, on Qt 6 Widgets. It makes the QApplication when
// the program has none (and destroys it with itself), gives each control kind its Qt peer
// from one registration table (QtPeerTable.cpp), runs the message loops, shows message
// boxes and popup menus, and serves the clipboard and the tray. Tests reach the open
// menu, the tray icons and the message boxes through the members at the end.
#pragma once

#include <QMenu>
#include <memory>
#include <vector>

#include "platform/forms/WidgetSet.h"
#include "platform/widgetset/qt/QtClipboard.h"
#include "platform/widgetset/qt/QtEventLoop.h"
#include "platform/widgetset/qt/QtGlobalShortcuts.h"
#include "platform/widgetset/qt/QtMessageBox.h"

class QApplication;

namespace halvix {

class TQtPopupMenu;
class TQtTrayIconPeer;

class TQtWidgetSet : public TWidgetSet {
public:
    TQtWidgetSet();
    // The program's application id (its desktop entry's name without ".desktop"), by which
    // the desktop and its portal know it. Set before the first widgetset is made.
    static void SetApplicationId(const std::string& id);
    ~TQtWidgetSet() override;
    TQtWidgetSet(const TQtWidgetSet&) = delete;
    TQtWidgetSet& operator=(const TQtWidgetSet&) = delete;

    std::span<const TPeerClass> PeerClasses() const override;
    std::unique_ptr<TTrayIconPeer> CreateTrayIconPeer(TCoolTrayIcon& icon) override;
    bool TrayAvailable() override;
    void PopupMenu(TPopupMenu& menu, TPoint screenPos) override;
    bool PopupMenuAtPointer() const override;
    int DoubleClickInterval() const override;
    // The program's loop. While it runs, a termination signal (through the self-pipe of
    // TTerminationSignals) or the session manager's end of the session ends the program
    // as "Exit" does (TApplication::EndSession).
    void Run() override;
    void Terminate() override { FLoop.Terminate(); }
    void ProcessMessages() override { FLoop.ProcessMessages(); }
    void ModalLoop(TCustomForm& form, const std::function<bool()>& done) override;
    void Post(std::function<void()> task) override { FLoop.Post(std::move(task)); }
    std::unique_ptr<TLoopWatch> WatchReadable(int fd, std::function<void()> ready) override;
    std::unique_ptr<TLoopWatch> StartTimer(int milliseconds, std::function<void()> task) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    std::optional<std::string> ClipboardText() override;
    void SetClipboardText(const std::string& text) override;
    std::optional<std::string> SelectionText() override;
    TBounds DefaultPlacement(const TBounds& designed) override;
    TBounds WorkArea() override;
    TBounds DesktopArea() override;
    TPoint CursorPos() override;
    TSize TextExtent(const TFont& font, const std::string& text, int wrapWidth = 0) override;
    TGlobalShortcuts* GlobalShortcuts() override { return FShortcuts.get(); }

    // Gets each message box once it is on screen (tests answer it there).
    TQtMessageBoxWatcher MessageBoxWatcher;
    // The popup menu opened last, while it exists.
    QMenu* OpenMenu() const;
    // The clipboard and selection (tests set its waits).
    TQtClipboard& QtClipboard() { return FClipboardPeer; }
    // The tray icons in the notification area, oldest first.
    const std::vector<TQtTrayIconPeer*>& TrayIcons() const { return FTrays; }
    void RemoveTrayIcon(TQtTrayIconPeer* peer);

private:
    std::unique_ptr<QApplication> FOwnApplication;
    TQtEventLoop FLoop;
    TQtClipboard FClipboardPeer;
    std::unique_ptr<QObject> FWatches; // parent of the watches' notifiers and timers
    std::unique_ptr<TQtPopupMenu> FMenu;
    std::vector<TQtTrayIconPeer*> FTrays;
    std::unique_ptr<TQtGlobalShortcuts> FShortcuts;
    int FPlaced = 0; // windows placed by default so far, for the cascade
};

} // namespace halvix
