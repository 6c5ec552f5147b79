/*
 * The constructor opens the socket and registers the seat before its thread starts to dispatch, so
 * the first client to connect finds both. The destructor joins that thread before it touches the
 * display again.
 */
#include "BareCompositor.h"

#include <stdexcept>
#include <wayland-server.h>

namespace halvix {

namespace {
void BindSeat(wl_client* client, void*, std::uint32_t version, std::uint32_t id) {
    wl_resource* seat = wl_resource_create(client, &wl_seat_interface, static_cast<int>(version), id);
    if (!seat) wl_client_post_no_memory(client);
}
} // namespace

TBareCompositor::TBareCompositor() : FDisplay(wl_display_create()) {
    const char* socket = wl_display_add_socket_auto(FDisplay);
    if (!socket) throw std::runtime_error("no Wayland socket for the bare compositor");
    FSocket = socket;
    wl_global_create(FDisplay, &wl_seat_interface, 1, nullptr, BindSeat);
    FLoop = std::thread([this] {
        wl_event_loop* events = wl_display_get_event_loop(FDisplay);
        while (!FStopping) {
            // The 20 ms timeout lets an idle loop look at FStopping again, so the destructor's
            // join does not wait for a client's event.
            wl_event_loop_dispatch(events, 20);
            wl_display_flush_clients(FDisplay);
        }
    });
}

TBareCompositor::~TBareCompositor() {
    FStopping = true;
    FLoop.join();
    wl_display_destroy_clients(FDisplay);
    wl_display_destroy(FDisplay);
}

} // namespace halvix
