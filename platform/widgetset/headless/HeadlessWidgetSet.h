// THeadlessWidgetSet: a widgetset without a display, for tests. Its peers record what the
// models push; the message loop and modal loops run posted tasks and hand control to the
// test (a loop driver for Run, a modal driver each time a form is shown modally); message
// boxes are recorded and answered; the clipboard is in-process and holds named formats;
// tray icons and popup menus wait for the test to click and choose (THeadlessUser).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/widgetset/WidgetSet.h"
#include "platform/widgetset/headless/HeadlessPeers.h"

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
    void Run() override;
    void Terminate() override { TerminateRequested = true; }
    void ProcessMessages() override;
    void ModalLoop(TCustomForm& form, const std::function<bool()>& done) override;
    void Post(std::function<void()> task) override { Posted.push_back(std::move(task)); }
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    std::optional<std::string> ClipboardText() override;
    void SetClipboardText(const std::string& text) override;
    TBounds DefaultPlacement(const TBounds& designed) override;
    TBounds WorkArea() override { return Screen; }
    TPoint CursorPos() override { return Cursor; }
    bool TrayAvailable() override { return NotificationArea; }

    // What the test sets up.
    std::function<void()> LoopDriver;               // runs inside Run
    std::function<void(TCustomForm&)> ModalDriver;  // runs each time a modal loop waits
    std::function<int(const TMessageBoxRecord&)> MessageBoxAnswer; // IDOK when unset
    std::optional<TBounds> DefaultBounds;           // the default placement; see DefaultPlacement
    TBounds Screen{0, 0, 1024, 768};
    TPoint Cursor{0, 0};
    bool NotificationArea = true; // false: a desktop without a tray

    // What the test reads.
    std::vector<TMessageBoxRecord> MessageBoxes;
    bool TerminateRequested = false;
    int RunCount = 0;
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

    std::deque<std::function<void()>> Posted;
    std::unique_ptr<TMenuWatcher> Watcher;
};

} // namespace halvix
