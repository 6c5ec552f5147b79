/*
 * Keeps one process-wide loop pointer and hides it from callers while that loop reports itself
 * unavailable.
 */
#include "platform/core/EventLoop.h"

namespace halvix {

namespace {
TEventLoop* Installed = nullptr;
}

TEventLoop* EventLoop() { return Installed && Installed->Available() ? Installed : nullptr; }

TEventLoop* InstallEventLoop(TEventLoop* loop) {
    TEventLoop* previous = Installed;
    Installed = loop;
    return previous;
}

} // namespace halvix
