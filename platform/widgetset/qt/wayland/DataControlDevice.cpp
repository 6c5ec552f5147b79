/*
 * Turns the compositor's events into a record of which offers are current. Open makes two round
 * trips: the first lets OnGlobal note the seat and the preferred manager, the second lets the
 * device handlers record offers and selections. An offer is announced first, then its types, then
 * the selection event naming it, so the selection handlers can look it up with Find. The handlers
 * hold the device's address as their data, so the object has to stay in place while its proxies
 * live.
 */
#include "platform/widgetset/qt/wayland/DataControlDevice.h"

#include <algorithm>
#include <cstring>
#include <wayland-client.h>

namespace halvix {

namespace {

// The protocols' preference order decides when a compositor offers both.
int Preference(const wl_interface* manager) {
    // The table index is the rank, lower being better: ext gives 0, zwlr gives 1, and a manager in
    // neither row gives 2.
    const auto& protocols = DataControlProtocols();
    for (std::size_t i = 0; i < protocols.size(); ++i)
        if (protocols[i].Manager == manager) return static_cast<int>(i);
    return static_cast<int>(protocols.size());
}

void OnGlobal(void* data, wl_registry*, std::uint32_t name, const char* interface, std::uint32_t version) {
    auto* device = static_cast<TDataControlDevice*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0) {
        if (!device->SeatName) device->SeatName = name;
        return;
    }
    for (const TDataControlProtocol& protocol : DataControlProtocols()) {
        if (std::strcmp(interface, protocol.Manager->name) != 0) continue;
        // Globals may come in either order: if zwlr (1) came first, ext (0) still replaces it, but
        // not the other way round.
        if (!device->Protocol || Preference(protocol.Manager) < Preference(device->Protocol->Manager)) {
            device->Protocol = &protocol;
            device->ManagerName = name;
            device->ManagerVersion = version;
        }
    }
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener RegistryListener{OnGlobal, OnGlobalRemove};

struct TOfferListener {
    void (*Offer)(void*, wl_proxy*, const char*);
};
void OnOfferType(void* data, wl_proxy*, const char* mimeType) {
    static_cast<TDataControlOffer*>(data)->MimeTypes.emplace_back(mimeType);
}
const TOfferListener OfferListener{OnOfferType};

// libwayland picks a handler by the event's number, so the members must keep the order of the
// protocol's events.
struct TDeviceListener {
    void (*DataOffer)(void*, wl_proxy*, wl_proxy*);
    void (*Selection)(void*, wl_proxy*, wl_proxy*);
    void (*Finished)(void*, wl_proxy*);
    void (*PrimarySelection)(void*, wl_proxy*, wl_proxy*);
};
void OnDataOffer(void* data, wl_proxy*, wl_proxy* offer) {
    auto held = std::make_unique<TDataControlOffer>();
    held->Proxy = TWaylandProxy(offer, DataControlRequest::OfferDestroy);
    // The handler gets the heap object's address, which holds still when the vector of pointers
    // grows. It is attached here, before the type events that follow are dispatched, so that none
    // is lost.
    held->Proxy.Listen(&OfferListener, held.get());
    static_cast<TDataControlDevice*>(data)->Offers.push_back(std::move(held));
}
void OnSelection(void* data, wl_proxy*, wl_proxy* offer) {
    auto* device = static_cast<TDataControlDevice*>(data);
    // A new selection replaces the one before, whose offer is of no more use.
    if (device->Selection && device->Selection->Proxy.Get() != offer)
        device->Drop(device->Selection->Proxy.Get());
    device->Selection = offer ? device->Find(offer) : nullptr;
    // Set for a null offer too: an empty clipboard is an answer, and Open can succeed with it.
    device->SelectionKnown = true;
}
void OnFinished(void* data, wl_proxy*) { static_cast<TDataControlDevice*>(data)->Finished = true; }
void OnPrimarySelection(void* data, wl_proxy*, wl_proxy* offer) {
    auto* device = static_cast<TDataControlDevice*>(data);
    if (device->Primary && device->Primary->Proxy.Get() != offer) device->Drop(device->Primary->Proxy.Get());
    device->Primary = offer ? device->Find(offer) : nullptr;
}
const TDeviceListener DeviceListener{OnDataOffer, OnSelection, OnFinished, OnPrimarySelection};

TWaylandProxy Bind(const TWaylandProxy& registry, std::uint32_t name, const wl_interface* interface,
                   std::uint32_t version, int destructorOpcode) {
    auto* bound = static_cast<wl_proxy*>(
        wl_registry_bind(reinterpret_cast<wl_registry*>(registry.Get()), name, interface, version));
    return TWaylandProxy(bound, destructorOpcode);
}

} // namespace

bool TDataControlDevice::TellsPrimary() const {
    // ext tells it from version 1 on, zwlr from version 2, so a zwlr manager bound at 1 gives
    // false.
    return Protocol && Manager && wl_proxy_get_version(Manager.Get()) >= Protocol->PrimarySince;
}

void TDataControlDevice::Drop(wl_proxy* offer) {
    // A compositor could name one offer for both selections: neither may keep it once gone.
    if (Selection && Selection->Proxy.Get() == offer) Selection = nullptr;
    if (Primary && Primary->Proxy.Get() == offer) Primary = nullptr;
    // Erasing destroys the proxy, which sends the offer's destroy request. The pointers are
    // cleared first, because the tests above read through them.
    std::erase_if(Offers, [offer](const auto& held) { return held->Proxy.Get() == offer; });
}

TDataControlOffer* TDataControlDevice::Find(wl_proxy* offer) {
    for (auto& held : Offers)
        if (held->Proxy.Get() == offer) return held.get();
    return nullptr;
}

bool TDataControlDevice::Open(TWaylandConnection& connection, TDeadline deadline) {
    Registry = TWaylandProxy(reinterpret_cast<wl_proxy*>(wl_display_get_registry(connection.Display())), -1);
    Registry.Listen(&RegistryListener, this);
    connection.Roundtrip(deadline);
    if (!Protocol || !SeatName) return false;

    // Version 1 of wl_seat has no destructor request, hence the -1.
    Seat = Bind(Registry, SeatName, &wl_seat_interface, 1, -1);
    // Binding above the advertised version is a protocol error: with 1 offered and 2 in the table,
    // 1 is bound.
    Manager = Bind(Registry, ManagerName, Protocol->Manager, std::min(ManagerVersion, Protocol->Version),
                   DataControlRequest::ManagerDestroy);
    wl_proxy* device =
        wl_proxy_marshal_flags(Manager.Get(), DataControlRequest::ManagerGetDataDevice, Protocol->Device,
                               wl_proxy_get_version(Manager.Get()), 0, nullptr, Seat.Get());
    Device = TWaylandProxy(device, DataControlRequest::DeviceDestroy);
    Device.Listen(&DeviceListener, this);
    // The compositor sends the current selections as soon as the device exists.
    connection.Roundtrip(deadline);
    return SelectionKnown && !Finished;
}

} // namespace halvix
