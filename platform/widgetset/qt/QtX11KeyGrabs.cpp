#include "platform/widgetset/qt/QtX11KeyGrabs.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "platform/core/Exception.h"
#include "platform/forms/WidgetSet.h"

namespace halvix {

namespace {

// The lock modifiers: NumLock (Mod2) and CapsLock, whose state does not matter.
constexpr unsigned LockModifiers[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

// Set while grabs are made: the error handler is the process's, so it is only ours then.
bool GrabRefused = false;

int RecordGrabError(Display*, XErrorEvent* error) {
    if (error->error_code == BadAccess) GrabRefused = true;
    return 0;
}

unsigned X11Modifiers(unsigned modifiers) {
    unsigned mask = 0;
    if (modifiers & TShortcutTrigger::Ctrl) mask |= ControlMask;
    if (modifiers & TShortcutTrigger::Alt) mask |= Mod1Mask;
    if (modifiers & TShortcutTrigger::Shift) mask |= ShiftMask;
    if (modifiers & TShortcutTrigger::Num) mask |= Mod2Mask;
    if (modifiers & TShortcutTrigger::Logo) mask |= Mod4Mask;
    return mask;
}

} // namespace

TQtX11KeyGrabs::TQtX11KeyGrabs() : FDisplay(XOpenDisplay(nullptr)) {
    if (!FDisplay) throw Exception("Cannot open the X11 display for the global shortcuts");
}

TQtX11KeyGrabs::~TQtX11KeyGrabs() {
    FWatch.reset();
    XCloseDisplay(FDisplay); // the grabs go with the connection
}

std::string TQtX11KeyGrabs::GrabOne(const TGlobalShortcut& shortcut) {
    TShortcutTrigger trigger;
    try {
        trigger = ParseShortcutTrigger(shortcut.Trigger);
    } catch (const std::exception& e) {
        return e.what();
    }
    KeySym keySym = XStringToKeysym(trigger.Key.c_str());
    KeyCode keyCode = keySym == NoSymbol ? 0 : XKeysymToKeycode(FDisplay, keySym);
    if (keyCode == 0)
        return "The keyboard has no key '" + trigger.Key + "' (shortcut " + shortcut.Trigger + ")";
    unsigned modifiers = X11Modifiers(trigger.Modifiers);
    Window root = DefaultRootWindow(FDisplay);
    XSync(FDisplay, False);
    GrabRefused = false;
    XErrorHandler previous = XSetErrorHandler(RecordGrabError);
    for (unsigned lock : LockModifiers)
        if (!(lock & modifiers))
            XGrabKey(FDisplay, keyCode, modifiers | lock, root, True, GrabModeAsync, GrabModeAsync);
    XSync(FDisplay, False);
    XSetErrorHandler(previous);
    if (GrabRefused) {
        for (unsigned lock : LockModifiers)
            if (!(lock & modifiers)) XUngrabKey(FDisplay, keyCode, modifiers | lock, root);
        XSync(FDisplay, False);
        return "Another program holds the key " + shortcut.Trigger + ", so \"" + shortcut.Description +
               "\" has no key.";
    }
    FGrabs.push_back({shortcut.Id, keyCode, modifiers});
    return {};
}

void TQtX11KeyGrabs::Grab(const std::vector<TGlobalShortcut>& shortcuts, TGlobalShortcuts::TFired fired,
                          const TGlobalShortcuts::TFailed& failed) {
    FFired = std::move(fired);
    std::string problems; // told in one message
    for (const TGlobalShortcut& shortcut : shortcuts) {
        std::string problem = GrabOne(shortcut);
        if (!problem.empty()) problems += (problems.empty() ? "" : "\n") + problem;
    }
    if (!problems.empty() && failed) WidgetSet()->Post([failed, problems] { failed(problems); });
    if (!FWatch) FWatch = WidgetSet()->WatchReadable(ConnectionNumber(FDisplay), [this] { ReadEvents(); });
    ReadEvents(); // what the syncs have read already would not wake the watch
}

void TQtX11KeyGrabs::ReadEvents() {
    while (XPending(FDisplay)) {
        XEvent event;
        XNextEvent(FDisplay, &event);
        if (event.type != KeyPress) continue;
        // The key's grab would hold the keyboard until the key is let go; a menu that the
        // shortcut opens needs it now.
        XUngrabKeyboard(FDisplay, event.xkey.time);
        XFlush(FDisplay);
        unsigned state = event.xkey.state & ~(LockMask | Mod2Mask);
        for (const TGrab& grab : FGrabs)
            if (grab.KeyCode == event.xkey.keycode && (grab.Modifiers & ~Mod2Mask) == state && FFired)
                FFired(grab.Id);
    }
}

} // namespace halvix
