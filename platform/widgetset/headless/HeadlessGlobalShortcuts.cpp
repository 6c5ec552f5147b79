/*
 * Plays the desktop's part for global shortcuts: Bind stores the shortcuts and handlers in place
 * of earlier ones, and Press and Fail pass calls to those handlers to FPost. Query's answer takes
 * the same path, so a test sees an effect only once the posted task runs. Press and Fail throw
 * without a handler from an earlier Bind.
 */
#include "platform/widgetset/headless/HeadlessGlobalShortcuts.h"

#include <algorithm>

#include "platform/widgetset/headless/HeadlessWidgetSet.h"

namespace halvix {

void THeadlessGlobalShortcuts::Bind(std::vector<TGlobalShortcut> shortcuts, TFired fired, TFailed failed) {
    Bound = std::move(shortcuts);
    FFired = std::move(fired);
    FFailed = std::move(failed);
    ++BindCount;
}

void THeadlessGlobalShortcuts::Query(std::vector<TGlobalShortcut> shortcuts, bool openDialog,
                                     TStateReady ready) {
    // A copy, so the shortcuts and the DialogOpened mark filled in below belong to this answer and
    // leave the test's State alone.
    TShortcutsState state = State;
    if (state.Bound.empty()) state.Bound = shortcuts;
    if (openDialog && state.Service == TShortcutService::Portal) {
        state.DialogOpened = true;
        ++DialogsOpened;
    }
    FPost([ready = std::move(ready), state] { ready(state); });
}

void THeadlessGlobalShortcuts::Press(const std::string& id) {
    bool known =
        std::any_of(Bound.begin(), Bound.end(), [&id](const TGlobalShortcut& s) { return s.Id == id; });
    if (!known || !FFired) throw EHeadlessError("No global shortcut is bound under '" + id + "'");
    // The task holds its own copy of the handler, so a later Bind does not change who receives
    // this press.
    FPost([fired = FFired, id] { fired(id); });
}

void THeadlessGlobalShortcuts::Fail(const std::string& message) {
    if (!FFailed) throw EHeadlessError("No global shortcuts are bound");
    FPost([failed = FFailed, message] { failed(message); });
}

} // namespace halvix
