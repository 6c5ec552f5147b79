// Halvix's global shortcuts: what each does (a request to the window, as the command-line
// actions make), its key as stored in the settings registry under ShortcutsKey (written
// with the defaults when absent, so the user finds and changes them with
// halvix-registry), and their binding through the widgetset. Where the desktop chooses
// the keys (the portal), the stored keys are what Halvix suggests.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/InstanceRequest.h"
#include "platform/forms/GlobalShortcuts.h"

namespace halvix {

class TRegistry;

// The key of the shortcuts' values, below HKEY_LOCAL_MACHINE; beside the window's own
// key, which the persistor rewrites whole.
inline constexpr char ShortcutsKey[] = "SOFTWARE\\mervik\\Halvix\\Shortcuts";

struct TShortcutAction {
    const char* Id;          // the desktop keeps the user's key under it
    const char* ValueName;   // the registry value that holds its key
    const char* Description; // what the user is shown
    const char* DefaultTrigger;
    const char* CommandLine; // the action that does the same from a command line
    TInstanceRequest Request;
};

// The shortcuts, in the order the user is shown them.
const std::vector<TShortcutAction>& ShortcutActions();
// The request the shortcut of that id makes; nothing for an unknown id.
std::optional<TInstanceRequest> ShortcutRequest(const std::string& id);

// The shortcuts with their keys as stored in the open registry's ShortcutsKey. A value
// that is absent is written with its default; one that is no trigger (ParseShortcutTrigger)
// leaves its default in place and is named in problems. Raises Exception when the
// registry cannot be read.
std::vector<TGlobalShortcut> ReadShortcutKeys(TRegistry& registry, std::vector<std::string>& problems);

// Binds the shortcuts of the default settings registry through the installed widgetset,
// where it reaches the desktop's shortcuts; each press runs its request on the running
// window. A stored key that is no trigger is reported once.
void BindGlobalShortcuts();

// What "halvix --shortcuts" prints: the service, the keys bound and the command-line
// actions for binding keys by hand.
std::string DescribeShortcuts(const TShortcutsState& state);

// Asks the installed widgetset what the desktop has bound, opens the desktop's dialog for
// the keys where it has one, and prints DescribeShortcuts. Runs the message loop until
// the desktop answers. Returns the exit code.
int ShowShortcuts();

} // namespace halvix
