/*
 * Runs libwayland's event queue with bounded waits and manages the life of protocol objects.
 * Roundtrip ties the steps together: it queues a sync request, flushes, waits for the socket and
 * dispatches events until the callback sets its flag. Failures leave it as EWaylandError, whose
 * TimedOut tells a silent compositor from a broken connection.
 */
#include "platform/widgetset/qt/wayland/WaylandConnection.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <utility>
#include <wayland-client.h>

namespace halvix {

namespace {
// The callback is destroyed here, so Roundtrip may destroy it only while the flag is still false.
void CallbackDone(void* data, wl_callback* callback, std::uint32_t) {
    *static_cast<bool*>(data) = true;
    wl_callback_destroy(callback);
}
const wl_callback_listener DoneListener{CallbackDone};
} // namespace

std::unique_ptr<TWaylandConnection> TWaylandConnection::Connect(const std::string& name) {
    wl_display* display = wl_display_connect(name.c_str());
    if (!display) return nullptr;
    return std::unique_ptr<TWaylandConnection>(new TWaylandConnection(display));
}

TWaylandConnection::~TWaylandConnection() { wl_display_disconnect(FHandle); }

void TWaylandConnection::Fail(const std::string& what) {
    int error = wl_display_get_error(FHandle);
    throw EWaylandError(what + ": " + std::strerror(error ? error : errno), false);
}

void TWaylandConnection::Wait(short events, TDeadline deadline) {
    pollfd socket{wl_display_get_fd(FHandle), events, 0};
    for (;;) {
        int ready = poll(&socket, 1, MillisecondsLeft(deadline));
        if (ready > 0) return;
        if (ready == 0) throw EWaylandError("the Wayland compositor did not answer in time", true);
        if (errno != EINTR) Fail("waiting for the Wayland compositor failed");
    }
}

void TWaylandConnection::Flush(TDeadline deadline) {
    // EAGAIN means the socket's buffer is full and data is still queued, so wait for room and try
    // again.
    while (wl_display_flush(FHandle) < 0) {
        if (errno != EAGAIN) Fail("the connection to the Wayland compositor broke");
        Wait(POLLOUT, deadline);
    }
}

void TWaylandConnection::Roundtrip(TDeadline deadline) {
    bool done = false;
    wl_callback* sync = wl_display_sync(FHandle);
    wl_callback_add_listener(sync, &DoneListener, &done);
    try {
        while (!done) {
            // Non-zero means events are queued already: they have to be dispatched before a read
            // can be announced, and one of them may set the flag.
            if (wl_display_prepare_read(FHandle) != 0) {
                if (wl_display_dispatch_pending(FHandle) < 0)
                    Fail("the Wayland compositor closed the connection");
                continue;
            }
            try {
                Flush(deadline);
                Wait(POLLIN, deadline);
            } catch (...) {
                // Each successful prepare_read has to be matched by a read_events or a
                // cancel_read, and a failed wait never gets to the former.
                wl_display_cancel_read(FHandle);
                throw;
            }
            if (wl_display_read_events(FHandle) < 0 || wl_display_dispatch_pending(FHandle) < 0)
                Fail("the Wayland compositor closed the connection");
        }
    } catch (...) {
        // The callback would fire into a finished frame: take it away unanswered.
        if (!done) wl_callback_destroy(sync);
        throw;
    }
}

TWaylandProxy::TWaylandProxy(TWaylandProxy&& other) noexcept
    : FProxy(std::exchange(other.FProxy, nullptr)), FDestructorOpcode(other.FDestructorOpcode) {}

TWaylandProxy& TWaylandProxy::operator=(TWaylandProxy&& other) noexcept {
    if (this != &other) {
        Reset();
        FProxy = std::exchange(other.FProxy, nullptr);
        FDestructorOpcode = other.FDestructorOpcode;
    }
    return *this;
}

// Both pointers are kept, not copied, so the handlers and the data must outlive the proxy's last
// event.
void TWaylandProxy::Listen(const void* listener, void* data) const {
    // libwayland takes the handlers as an array of function pointers and never writes it.
    wl_proxy_add_listener(FProxy, reinterpret_cast<void (**)(void)>(const_cast<void*>(listener)), data);
}

// With a destructor request, one call tells the compositor and frees the proxy; without one only
// the client's side goes. The null set at the end makes a second call harmless.
void TWaylandProxy::Reset() {
    if (!FProxy) return;
    if (FDestructorOpcode >= 0)
        wl_proxy_marshal_flags(FProxy, static_cast<std::uint32_t>(FDestructorOpcode), nullptr,
                               wl_proxy_get_version(FProxy), WL_MARSHAL_FLAG_DESTROY);
    else
        wl_proxy_destroy(FProxy);
    FProxy = nullptr;
}

} // namespace halvix
