// TQtX11KeyGrabs: global shortcuts on an X11 display without the portal. Each trigger's
// key is grabbed on the root window, once for each state of NumLock and CapsLock, on a
// display connection of its own that the message loop watches. A key that another client
// holds already is learnt at once (its BadAccess error is awaited with a sync) and
// reported; the other keys work all the same.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventLoop.h"
#include "platform/forms/GlobalShortcuts.h"

typedef struct _XDisplay Display;

namespace halvix {

class TQtX11KeyGrabs {
public:
    // Raises Exception when the display cannot be opened.
    TQtX11KeyGrabs();
    ~TQtX11KeyGrabs();
    TQtX11KeyGrabs(const TQtX11KeyGrabs&) = delete;
    TQtX11KeyGrabs& operator=(const TQtX11KeyGrabs&) = delete;

    // Grabs each shortcut's trigger; failed(message), from the message loop, names in one
    // message those that cannot be had. fired(id) at each press.
    void Grab(const std::vector<TGlobalShortcut>& shortcuts, TGlobalShortcuts::TFired fired,
              const TGlobalShortcuts::TFailed& failed);

private:
    struct TGrab {
        std::string Id;
        unsigned KeyCode = 0;
        unsigned Modifiers = 0; // X11 modifier mask, without the lock modifiers
    };
    // The problem with the trigger, or empty when it is grabbed.
    std::string GrabOne(const TGlobalShortcut& shortcut);
    void ReadEvents();

    Display* FDisplay = nullptr;
    std::vector<TGrab> FGrabs;
    TGlobalShortcuts::TFired FFired;
    std::unique_ptr<TLoopWatch> FWatch;
};

} // namespace halvix
