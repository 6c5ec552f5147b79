// TWidgetSet: the on-screen side of the control models. A widgetset makes one peer per
// control kind from one registration table (the nearest registered ancestor class of a
// control chooses its peer), runs the message loop and modal loops, shows message boxes,
// opens popup menus, watches descriptors and runs timers for the message loop, owns the
// clipboard and the tray, and knows the desktop's placement rules. The Qt 6 set (platform/widgetset/qt) is the real one; the headless set serves
// tests. At most one widgetset is installed at a time; without one, models keep their
// state and nothing is shown.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/core/ClassInfo.h"
#include "platform/core/EventLoop.h" // TLoopWatch
#include "platform/core/InstallScope.h"
#include "platform/forms/FormTypes.h"
#include "platform/forms/Peers.h"

namespace halvix {

class TControl;
class TCustomForm;
class TPopupMenu;
class TCoolTrayIcon;
class TFont;
class TGlobalShortcuts;

class TWidgetSet {
public:
    // Makes the peer of a control of the registered class (or a descendant of it).
    using TPeerFactory = std::unique_ptr<TControlPeer> (*)(TControl& control);
    struct TPeerClass {
        TClassInfoFn Class;
        TPeerFactory Create;
    };

    virtual ~TWidgetSet() = default;

    // Peers. The table lists each control kind once; the most derived registered ancestor
    // of a control's class wins. A control whose class chain has no entry gets no peer.
    virtual std::span<const TPeerClass> PeerClasses() const = 0;
    std::unique_ptr<TControlPeer> CreatePeer(TControl& control);
    virtual std::unique_ptr<TTrayIconPeer> CreateTrayIconPeer(TCoolTrayIcon& icon) = 0;
    // Whether the desktop has a notification area now, where a tray icon is seen.
    virtual bool TrayAvailable() { return true; }

    // Opens the menu at a screen position; a chosen item reports through
    // TMenuItem::PeerClicked. The menu's OnPopup has already run.
    virtual void PopupMenu(TPopupMenu& menu, TPoint screenPos) = 0;
    // Whether PopupMenu can place a menu at the pointer with no window of the program's
    // own in front (Wayland lets no program place a popup by itself).
    virtual bool PopupMenuAtPointer() const { return true; }
    // The desktop's double-click interval, in milliseconds.
    virtual int DoubleClickInterval() const { return 500; }

    // The program's message loop: dispatches events until Terminate is called.
    virtual void Run() = 0;
    virtual void Terminate() = 0;
    // Dispatches the events that are waiting, then returns.
    virtual void ProcessMessages() = 0;
    // Dispatches events while a form is shown modally, until done() holds. Asked again
    // when the form refuses to close.
    virtual void ModalLoop(TCustomForm& form, const std::function<bool()>& done) = 0;
    // Runs a task later, from the message loop (a released form is destroyed this way).
    virtual void Post(std::function<void()> task) = 0;
    // Calls ready() from the message loop, inside the exception boundary, each time the
    // descriptor has something to read (or has hung up), until the watch is destroyed.
    virtual std::unique_ptr<TLoopWatch> WatchReadable(int fd, std::function<void()> ready) = 0;
    // Calls task() once from the message loop after the delay, unless the timer is
    // destroyed first.
    virtual std::unique_ptr<TLoopWatch> StartTimer(int milliseconds, std::function<void()> task) = 0;

    // A message box with MB_... buttons and icon; the answer is an ID... code.
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;

    // The clipboard's plain text as stored (the model cuts it at the first NUL), or
    // nothing when the clipboard holds no text.
    virtual std::optional<std::string> ClipboardText() = 0;
    // Empties the clipboard of every format and places the text.
    virtual void SetClipboardText(const std::string& text) = 0;
    // The text selected last anywhere on the desktop (the primary selection), as stored;
    // nothing when nothing is selected or the desktop does not tell this program.
    virtual std::optional<std::string> SelectionText() { return std::nullopt; }

    // The desktop's global shortcuts (GlobalShortcuts.h), or nullptr where the widgetset
    // reaches none.
    virtual TGlobalShortcuts* GlobalShortcuts() { return nullptr; }

    // Where the desktop puts a new window that asks for the default placement, given its
    // designed outer bounds.
    virtual TBounds DefaultPlacement(const TBounds& designed) = 0;
    // The usable area of the screen (for centring).
    virtual TBounds WorkArea() = 0;
    // The usable area of the whole desktop, every monitor included (a top-level window
    // keeps a part of itself in it).
    virtual TBounds DesktopArea() { return WorkArea(); }
    virtual TPoint CursorPos() = 0;
    // What a window frame of this style takes from each side; the default values are
    // those the forms of this system were designed with.
    virtual TFrameMetrics FrameMetrics(TFormBorderStyle style) const { return StandardFrameMetrics(style); }
    static TFrameMetrics StandardFrameMetrics(TFormBorderStyle style);

    // The extent of one line of text drawn in the font, in the form's units: its advance
    // width and the font's line height (also for an empty text). With a wrap width above
    // zero the text breaks between words to stay within it, and the extent is that of
    // all its lines. Self-sizing controls (TLabel, TStaticText) measure through this.
    virtual TSize TextExtent(const TFont& font, const std::string& text, int wrapWidth = 0) = 0;
};

// The installed widgetset, or nullptr.
TWidgetSet* WidgetSet();
// Installs a widgetset (nullptr: none) and returns the one installed before. The caller
// keeps ownership and uninstalls it before destroying it.
TWidgetSet* InstallWidgetSet(TWidgetSet* widgetSet);

// Installs a widgetset for the lifetime of the guard, then puts the previous one back.
using TWidgetSetScope = TInstallScope<TWidgetSet, InstallWidgetSet>;

} // namespace halvix
