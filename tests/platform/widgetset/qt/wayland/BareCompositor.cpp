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

TBareCompositor::TBareCompositor() : Display(wl_display_create()) {
    const char* socket = wl_display_add_socket_auto(Display);
    if (!socket) throw std::runtime_error("no Wayland socket for the bare compositor");
    Socket = socket;
    wl_global_create(Display, &wl_seat_interface, 1, nullptr, BindSeat);
    Loop = std::thread([this] {
        wl_event_loop* events = wl_display_get_event_loop(Display);
        while (!Stopping) {
            wl_event_loop_dispatch(events, 20);
            wl_display_flush_clients(Display);
        }
    });
}

TBareCompositor::~TBareCompositor() {
    Stopping = true;
    Loop.join();
    wl_display_destroy_clients(Display);
    wl_display_destroy(Display);
}

} // namespace halvix
