/*
 * Connects one table of shortcut actions with the stored keys, the desktop's service and the text
 * shown to the user. StoredShortcuts reads the keys and falls back to the defaults;
 * BindGlobalShortcuts hands them to the widgetset, whose callbacks turn an id back into a request
 * through ShortcutRequest. ShowShortcuts passes the same keys to a query, waits in the message
 * loop and prints what DescribeShortcuts makes of the answer. Trouble with stored keys is gathered
 * in a list and reported without stopping the binding or the query.
 */
#include "app/GlobalShortcuts.h"

#include <cstdio>
#include <memory>

#include "app/Launcher.h"
#include "platform/core/Exception.h"
#include "platform/forms/Application.h"
#include "platform/forms/Translator.h"
#include "platform/forms/WidgetSet.h"
#include "platform/registry/Registry.h"

namespace halvix {

namespace {

// How long "halvix --shortcuts" waits for the desktop's answer.
constexpr int QueryTimeoutMs = 10000;

// Makes one row of the table. Its request has no caption, so for the selection it means the search
// chosen last.
TShortcutAction Action(const char* id, const char* valueName, const char* description, const char* trigger,
                       const char* commandLine, TInstanceAction action) {
    return {id, valueName, description, trigger, commandLine, {action, {}}};
}

// Keeps the order of ShortcutActions, since ReadShortcutKeys matches the two lists by index.
// Descriptions are translated at each call, while the table holds the source text.
std::vector<TGlobalShortcut> DefaultShortcuts() {
    std::vector<TGlobalShortcut> shortcuts;
    for (const TShortcutAction& action : ShortcutActions())
        shortcuts.push_back({action.Id, Translate("Halvix", action.Description), action.DefaultTrigger});
    return shortcuts;
}

// The stored keys; a registry that cannot be read leaves the defaults, and says why.
std::vector<TGlobalShortcut> StoredShortcuts(std::vector<std::string>& problems) {
    try {
        TRegistry registry;
        return ReadShortcutKeys(registry, problems);
    } catch (const std::exception& e) {
        problems.push_back(e.what());
        return DefaultShortcuts();
    }
}

} // namespace

const std::vector<TShortcutAction>& ShortcutActions() {
    // clang-format off
    static const std::vector<TShortcutAction> actions{
        Action("repeat", "Repeat", HALVIX_TEXT("Halvix", "Repeat the last search"), "LOGO+s", "halvix --repeat", TInstanceAction::Repeat),
        Action("search-selection", "SearchSelection", HALVIX_TEXT("Halvix", "Search the selection"), "LOGO+SHIFT+s",
               "halvix --search-selection", TInstanceAction::SearchSelection),
        Action("menu", "Menu", HALVIX_TEXT("Halvix", "Open the search menu"), "LOGO+ALT+s", "halvix --menu", TInstanceAction::Menu),
    };
    // clang-format on
    return actions;
}

std::optional<TInstanceRequest> ShortcutRequest(const std::string& id) {
    for (const TShortcutAction& action : ShortcutActions())
        if (id == action.Id) return action.Request;
    return std::nullopt;
}

std::vector<TGlobalShortcut> ReadShortcutKeys(TRegistry& registry, std::vector<std::string>& problems) {
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    // A key that cannot be opened for writing is tried read-only. When that fails too, the
    // defaults serve and nothing is added to problems.
    if (!registry.OpenKey(std::string("\\") + ShortcutsKey, true) &&
        !registry.OpenKeyReadOnly(std::string("\\") + ShortcutsKey))
        return DefaultShortcuts();
    std::vector<TGlobalShortcut> shortcuts = DefaultShortcuts();
    const std::vector<TShortcutAction>& actions = ShortcutActions();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const char* name = actions[i].ValueName;
        if (!registry.ValueExists(name)) {
            try {
                registry.WriteString(name, actions[i].DefaultTrigger);
            } catch (const std::exception&) { // a read-only registry: the default serves all the same
            }
            continue;
        }
        // Read outside the try below: a failure here leaves the method, and StoredShortcuts then
        // drops all stored keys for the defaults.
        std::string trigger = registry.ReadString(name);
        try {
            // Called for its exception alone. The default is overwritten only once the stored text
            // has passed, so one bad value spoils no other shortcut.
            ParseShortcutTrigger(trigger);
            shortcuts[i].Trigger = trigger;
        } catch (const std::exception& e) {
            problems.push_back(std::string(e.what()) + "; value " + name + " of HKEY_LOCAL_MACHINE\\" +
                               ShortcutsKey + ", so " + actions[i].DefaultTrigger + " serves instead");
        }
    }
    return shortcuts;
}

void BindGlobalShortcuts() {
    TWidgetSet* ws = WidgetSet();
    TGlobalShortcuts* desktop = ws ? ws->GlobalShortcuts() : nullptr;
    // Without a widgetset, or one that offers shortcuts, this does nothing, and the registry is
    // not read either.
    if (!desktop) return;
    std::vector<std::string> problems;
    auto fired = [](const std::string& id) {
        // An id that is not in the table is ignored.
        if (std::optional<TInstanceRequest> request = ShortcutRequest(id))
            RunRequestOnRunningWindow(*request);
    };
    auto failed = [](const std::string& message) {
        Application->Dispatch(Application, [&message] {
            throw Exception(
                message + "\n" +
                Translate("Halvix",
                          "Halvix goes on without it; halvix --shortcuts tells how to choose another."));
        });
    };
    // Binding goes ahead before problems are looked at, since the list already has a usable key in
    // place of each bad one.
    desktop->Bind(StoredShortcuts(problems), fired, failed);
    if (problems.empty()) return;
    std::string text;
    for (const std::string& problem : problems) text += problem + "\n";
    // The text is copied into the callback because the local string ends with this method.
    ws->Post([text] {
        // Every problem added a line feed; the last one is cut off. The text cannot be empty here,
        // as problems was not.
        Application->Dispatch(Application, [&text] { throw Exception(text.substr(0, text.size() - 1)); });
    });
}

std::string DescribeShortcuts(const TShortcutsState& state) {
    std::string text;
    switch (state.Service) {
    case TShortcutService::Portal:
        text = Translate("Halvix", "The desktop gives Halvix these shortcuts (it chooses the keys):") + "\n";
        break;
    case TShortcutService::KeyGrabs:
        text = Translate("Halvix", "Halvix takes these keys while it runs (X11):") + "\n";
        break;
    case TShortcutService::None:
        text = Translate("Halvix", "This desktop gives programs no global shortcuts.") + "\n";
        break;
    }
    if (state.Service != TShortcutService::None)
        for (const TGlobalShortcut& shortcut : state.Bound)
            text += "  " + (shortcut.Trigger.empty() ? Translate("Halvix", "(no key)") : shortcut.Trigger) +
                    "\t" + shortcut.Description + "\n";
    // An open dialog takes the place of the hint on changing keys. Without a service and a dialog
    // there is no hint, but the commands for binding by hand follow in every case.
    if (state.DialogOpened)
        text += Translate("Halvix", "The desktop's dialog for them is open.") + "\n";
    else if (state.Service == TShortcutService::Portal)
        text += Translate("Halvix", "Change them in the desktop's settings for keyboard shortcuts.") + "\n";
    else if (state.Service == TShortcutService::KeyGrabs)
        text += FormatText(Translate("Halvix", "Change them with halvix-registry (values of %1, such as "
                                               "LOGO+SHIFT+s), then start Halvix again."),
                           {std::string("HKEY_LOCAL_MACHINE\\") + ShortcutsKey}) +
                "\n";
    text += Translate("Halvix", "To bind a key by hand, have the desktop run:") + "\n";
    for (const TShortcutAction& action : ShortcutActions())
        text +=
            std::string("  ") + action.CommandLine + "\t" + Translate("Halvix", action.Description) + "\n";
    return text;
}

int ShowShortcuts() {
    TWidgetSet* ws = WidgetSet();
    TGlobalShortcuts* desktop = ws ? ws->GlobalShortcuts() : nullptr;
    std::vector<std::string> problems;
    std::vector<TGlobalShortcut> shortcuts = StoredShortcuts(problems);
    // Problems go to stderr, which leaves stdout to the description.
    for (const std::string& problem : problems) std::fprintf(stderr, "halvix: %s\n", problem.c_str());
    if (!desktop) {
        std::fputs(DescribeShortcuts({}).c_str(), stdout);
        return 0;
    }
    std::optional<TShortcutsState> answer;
    // The callback writes to a local of this method, which stays alive while the loop below runs.
    // It stores the answer before ending the loop.
    desktop->Query(shortcuts, true, [&answer, ws](const TShortcutsState& state) {
        answer = state;
        ws->Terminate();
    });
    // Held in a variable so that the timer lasts as long as the loop. Both callbacks end the loop,
    // and an empty answer afterwards means that the ten seconds ran out.
    std::unique_ptr<TLoopWatch> timeout = ws->StartTimer(QueryTimeoutMs, [ws] { ws->Terminate(); });
    ws->Run();
    if (!answer) {
        std::fputs("halvix: the desktop's portal did not answer\n", stderr);
        return 1;
    }
    std::fputs(DescribeShortcuts(*answer).c_str(), stdout);
    return 0;
}

} // namespace halvix
