// THeadlessGlobalShortcuts: the desktop's global shortcuts for tests. It records what the
// program binds and what it queries; the test presses a shortcut (Press), which runs the
// program's handler from the message loop as a desktop's would, and sets what a query
// finds (State).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/GlobalShortcuts.h"

namespace halvix {

class THeadlessGlobalShortcuts : public TGlobalShortcuts {
public:
    // Post: how the widgetset runs a task from its message loop.
    explicit THeadlessGlobalShortcuts(std::function<void(std::function<void()>)> post)
        : FPost(std::move(post)) {}

    void Bind(std::vector<TGlobalShortcut> shortcuts, TFired fired, TFailed failed) override;
    void Query(std::vector<TGlobalShortcut> shortcuts, bool openDialog, TStateReady ready) override;

    // The desktop's side: a press of the shortcut of that id, as the message loop will
    // deliver it. Raises EHeadlessError when nothing is bound under the id.
    void Press(const std::string& id);
    // The desktop's side: a failure to bind (a key another program holds).
    void Fail(const std::string& message);

    // What the test reads: the shortcuts bound (the last Bind), and how often a query
    // asked for the desktop's dialog.
    std::vector<TGlobalShortcut> Bound;
    int BindCount = 0;
    int DialogsOpened = 0;
    // What a query answers (its Bound list is the shortcuts bound when left empty).
    TShortcutsState State{TShortcutService::Portal, {}, false};

private:
    std::function<void(std::function<void()>)> FPost;
    TFired FFired;
    TFailed FFailed;
};

} // namespace halvix
