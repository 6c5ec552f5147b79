// The two data-control protocols a compositor may offer, as one table: the newer
// ext_data_control_*_v1 and the wlroots zwlr_data_control_*_v1 have the same requests and
// events with the same numbers, so one reader drives both through the interfaces of the
// one the compositor offers. The numbers below are the request opcodes.
#pragma once

#include <array>
#include <cstdint>

struct wl_interface;

namespace halvix {

struct TDataControlProtocol {
    const wl_interface* Manager;
    const wl_interface* Device;
    const wl_interface* Source;
    const wl_interface* Offer;
    // The highest version of the manager the reader binds (a lower one where the
    // compositor offers no more), and the first whose devices tell the primary selection.
    std::uint32_t Version;
    std::uint32_t PrimarySince;
};

// In the order the reader prefers them.
const std::array<TDataControlProtocol, 2>& DataControlProtocols();

namespace DataControlRequest {
constexpr std::uint32_t ManagerGetDataDevice = 1;
constexpr std::uint32_t ManagerDestroy = 2;
constexpr std::uint32_t DeviceDestroy = 1;
constexpr std::uint32_t OfferReceive = 0;
constexpr std::uint32_t OfferDestroy = 1;
} // namespace DataControlRequest

} // namespace halvix
