// TWaylandConnection: a client connection of its own to the compositor, for short
// exchanges on the GUI thread. Every wait is bounded by a deadline: a compositor that does
// not answer gives an EWaylandError, never a hang. TWaylandProxy owns one protocol object
// and destroys it (with its destructor request, where it has one) before the connection.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Deadline.h"
#include "platform/core/Exception.h"

struct wl_display;
struct wl_proxy;

namespace halvix {

class EWaylandError : public Exception {
public:
    EWaylandError(std::string message, bool timedOut) : Exception(std::move(message)), TimedOut(timedOut) {}
    // The compositor (or the other client) stayed silent until the deadline.
    const bool TimedOut;
};

class TWaylandConnection {
public:
    // Connects to the named display (a socket name or path); nothing when it cannot.
    static std::unique_ptr<TWaylandConnection> Connect(const std::string& name);
    ~TWaylandConnection();
    TWaylandConnection(const TWaylandConnection&) = delete;
    TWaylandConnection& operator=(const TWaylandConnection&) = delete;

    wl_display* Display() const { return FHandle; }
    // Sends what is queued and handles every event the compositor sends before it answers
    // a sync request: all replies to the requests sent so far.
    void Roundtrip(TDeadline deadline);
    void Flush(TDeadline deadline);

private:
    explicit TWaylandConnection(wl_display* display) : FHandle(display) {}
    // Waits for the connection's socket to be ready for `events` (poll flags).
    void Wait(short events, TDeadline deadline);
    [[noreturn]] void Fail(const std::string& what);

    wl_display* FHandle;
};

// Owns a protocol object; `destructorOpcode` is its destructor request, or none (-1).
class TWaylandProxy {
public:
    TWaylandProxy() = default;
    TWaylandProxy(wl_proxy* proxy, int destructorOpcode)
        : FProxy(proxy), FDestructorOpcode(destructorOpcode) {}
    ~TWaylandProxy() { Reset(); }
    TWaylandProxy(TWaylandProxy&& other) noexcept;
    TWaylandProxy& operator=(TWaylandProxy&& other) noexcept;

    wl_proxy* Get() const { return FProxy; }
    explicit operator bool() const { return FProxy != nullptr; }
    // Attaches the event handlers: a struct of function pointers in the events' order.
    void Listen(const void* listener, void* data) const;
    void Reset();

private:
    wl_proxy* FProxy = nullptr;
    int FDestructorOpcode = -1;
};

} // namespace halvix
