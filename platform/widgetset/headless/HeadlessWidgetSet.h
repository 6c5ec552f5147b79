// THeadlessWidgetSet: a widgetset without a display, for tests. Its peers record what the
// models push; the message loop and modal loops run posted tasks and hand control to the
// test (a loop driver for Run, a modal driver each time a form is shown modally); message
// boxes are recorded and answered; the clipboard is in-process and holds named formats,
// and the primary selection is what the test sets; tray icons and popup menus wait for
// the test to click and choose (THeadlessUser); watched descriptors are polled with the
// posted tasks, and timers follow the test's clock.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/forms/WidgetSet.h"
#include "platform/widgetset/headless/HeadlessGlobalShortcuts.h"
#include "platform/widgetset/headless/HeadlessLoopWatches.h"
#include "platform/widgetset/headless/HeadlessPeers.h"
#include "platform/widgetset/headless/HeadlessTextExtent.h"

namespace halvix {

// A test drove the headless widgetset into a state that no user could reach (a modal form
// left open, a click on a hidden control, no menu open, ...).
class EHeadlessError : public Exception {
public:
    using Exception::Exception;
};

class THeadlessWidgetSet : public TWidgetSet {
public:
    struct TMessageBoxRecord {
        std::string Text;
        std::string Caption;
        unsigned Flags = 0;
    };
    static constexpr const char* TextFormat = "text/plain";

    THeadlessWidgetSet();
    ~THeadlessWidgetSet() override;

    std::span<const TPeerClass> PeerClasses() const override;
    std::unique_ptr<TTrayIconPeer> CreateTrayIconPeer(TCoolTrayIcon& icon) override;
    void PopupMenu(TPopupMenu& menu, TPoint screenPos) override;
    bool PopupMenuAtPointer() const override { return MenuAtPointer; }
    void Run() override;
    void Terminate() override { TerminateRequested = true; }
    void ProcessMessages() override;
    void ModalLoop(TCustomForm& form, const std::function<bool()>& done) override;
    void Post(std::function<void()> task) override { FPosted.push_back(std::move(task)); }
    std::unique_ptr<TLoopWatch> WatchReadable(int fd, std::function<void()> ready) override {
        return Watches.WatchReadable(fd, std::move(ready));
    }
    std::unique_ptr<TLoopWatch> StartTimer(int milliseconds, std::function<void()> task) override {
        return Watches.StartTimer(milliseconds, std::move(task));
    }
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    std::optional<std::string> ClipboardText() override;
    void SetClipboardText(const std::string& text) override;
    std::optional<std::string> SelectionText() override { return Selection; }
    TBounds DefaultPlacement(const TBounds& designed) override;
    int DoubleClickInterval() const override { return DoubleClickMs; }
    TBounds WorkArea() override { return Screen; }
    TPoint CursorPos() override { return Cursor; }
    TSize TextExtent(const TFont& font, const std::string& text, int wrapWidth = 0) override {
        ++TextExtentCount;
        return HeadlessTextExtent(font, text, wrapWidth);
    }
    bool TrayAvailable() override { return NotificationArea; }
    TGlobalShortcuts* GlobalShortcuts() override { return ShortcutsOffered ? &Shortcuts : nullptr; }

    // What the test sets up.
    std::function<void()> LoopDriver;                              // runs inside Run
    std::function<void(TCustomForm&)> ModalDriver;                 // runs each time a modal loop waits
    std::function<int(const TMessageBoxRecord&)> MessageBoxAnswer; // IDOK when unset
    std::optional<TBounds> DefaultBounds; // the default placement; see DefaultPlacement
    TBounds Screen{0, 0, 1024, 768};
    TPoint Cursor{0, 0};
    bool MenuAtPointer = true;    // false: a desktop that places no popup for the program
    THeadlessLoopWatches Watches; // the test moves their clock on (AdvanceClock)
    int DoubleClickMs = 400;
    bool NotificationArea = true;         // false: a desktop without a tray
    std::optional<std::string> Selection; // the primary selection; nothing: none
    bool ShortcutsOffered = true;         // false: a desktop without global shortcuts
    // The desktop's global shortcuts; the test presses them (Press).
    THeadlessGlobalShortcuts Shortcuts{[this](std::function<void()> task) { Post(std::move(task)); }};

    // What the test reads.
    std::vector<TMessageBoxRecord> MessageBoxes;
    bool TerminateRequested = false;
    int RunCount = 0;
    int TextExtentCount = 0; // texts measured (on screen, the first loads the fonts)
    int ModalDepth = 0;
    // The menu opened last and still open, and where.
    TPopupMenu* OpenMenu = nullptr;
    TPoint OpenMenuPoint;
    std::vector<THeadlessTrayIconPeer*> TrayIcons;
    // The clipboard: format name -> bytes. Text is stored with its terminating NUL.
    std::map<std::string, std::string> ClipboardFormats;

    // The single tray icon in the notification area; raises EHeadlessError otherwise.
    THeadlessTrayIconPeer& TrayIcon();
    void RemoveTrayIcon(THeadlessTrayIconPeer* peer);
    // The open menu; raises EHeadlessError when none is open.
    TPopupMenu& Menu();
    void CloseMenu() { WatchMenu(nullptr); }

private:
    class TMenuWatcher;
    void WatchMenu(TPopupMenu* menu);

    std::deque<std::function<void()>> FPosted;
    std::unique_ptr<TMenuWatcher> FWatcher;
};

} // namespace halvix
