// Global shortcuts: keys that reach the program whatever window has the focus. The program
// names each shortcut (an id the desktop keeps the user's key under), describes it and
// suggests a trigger; a widgetset that can reach the desktop's shortcuts (TWidgetSet::
// GlobalShortcuts) binds them, and calls back with the id each time one is pressed.
// Triggers are written as the freedesktop shortcuts do: modifiers CTRL, ALT, SHIFT, NUM,
// LOGO joined with '+', then an xkb key name ("LOGO+s", "CTRL+ALT+space").
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace halvix {

struct TGlobalShortcut {
    std::string Id;
    std::string Description;
    std::string Trigger; // asked for, or, as a desktop reports it, the key bound (may be empty)
    bool operator==(const TGlobalShortcut&) const = default;
};

// A trigger taken apart. Raises Exception naming the trigger when it has no key, an
// unknown modifier, or a modifier twice.
struct TShortcutTrigger {
    enum TModifier : unsigned { Ctrl = 1, Alt = 2, Shift = 4, Num = 8, Logo = 16 };
    unsigned Modifiers = 0;
    std::string Key; // the xkb key name, as written
    bool operator==(const TShortcutTrigger&) const = default;
};
TShortcutTrigger ParseShortcutTrigger(std::string_view trigger);

// How the desktop gives the program its shortcuts.
enum class TShortcutService {
    None,     // not at all: the user binds the command-line actions himself
    Portal,   // the desktop portal: the desktop chooses the keys and shows them to the user
    KeyGrabs, // keys grabbed on the X11 root window: exactly the triggers asked for
};

// What the desktop has for the program now.
struct TShortcutsState {
    TShortcutService Service = TShortcutService::None;
    std::vector<TGlobalShortcut> Bound; // Trigger: the key as the desktop describes it
    bool DialogOpened = false;          // the desktop's own dialog for the keys was opened
};

class TGlobalShortcuts {
public:
    using TFired = std::function<void(const std::string& id)>;
    using TFailed = std::function<void(const std::string& message)>;
    using TStateReady = std::function<void(const TShortcutsState& state)>;

    virtual ~TGlobalShortcuts() = default;
    // Asks for the shortcuts, once; the desktop answers later, through the message loop,
    // which never waits for it. fired(id) runs from the message loop at each press;
    // failed(message) once for each failure the user should know of (a key that another
    // program holds, a desktop that refused).
    virtual void Bind(std::vector<TGlobalShortcut> shortcuts, TFired fired, TFailed failed) = 0;
    // Learns what the desktop offers and has bound for the program (without binding), and
    // with openDialog opens the desktop's dialog for the keys where it has one; ready runs
    // from the message loop once that is known.
    virtual void Query(std::vector<TGlobalShortcut> shortcuts, bool openDialog, TStateReady ready) = 0;
};

} // namespace halvix
