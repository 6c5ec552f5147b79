// TDataControlDevice: the data-control objects of one connection: the seat, the manager of
// the protocol the compositor offers (ext first, else wlroots), the seat's device, and the
// offers the device announces, of which it keeps those of the current clipboard and primary
// selection. Owned objects go before the connection that made them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/widgetset/qt/wayland/DataControlProtocol.h"
#include "platform/widgetset/qt/wayland/WaylandConnection.h"

namespace halvix {

struct TDataControlOffer {
    TWaylandProxy Proxy;
    std::vector<std::string> MimeTypes;
};

class TDataControlDevice {
public:
    TDataControlDevice() = default;
    TDataControlDevice(const TDataControlDevice&) = delete;
    TDataControlDevice& operator=(const TDataControlDevice&) = delete;

    // Binds the globals and makes the device; once it returns true the current selection
    // is known. False when the display offers no data-control, no seat, or ends the device.
    bool Open(TWaylandConnection& connection, TDeadline deadline);

    const TDataControlProtocol* Protocol = nullptr;
    TWaylandProxy Registry, Seat, Manager, Device;
    std::vector<std::unique_ptr<TDataControlOffer>> Offers;
    TDataControlOffer* Selection = nullptr; // none while the clipboard is empty
    TDataControlOffer* Primary = nullptr;   // none while nothing is selected
    bool SelectionKnown = false;
    bool Finished = false; // the compositor ended the device

    // Whether the device tells the primary selection (the manager's bound version has it).
    bool TellsPrimary() const;

    // Internal to the event handlers.
    std::uint32_t SeatName = 0, ManagerName = 0, ManagerVersion = 0;
    void Drop(wl_proxy* offer);
    TDataControlOffer* Find(wl_proxy* offer);
};

} // namespace halvix
