/*
 * Holds the one table that the reader's choice of protocol rests on: each row gives four
 * interfaces, the highest manager version to bind and the first with a primary selection, and the
 * row order is the preference.
 */
#include "platform/widgetset/qt/wayland/DataControlProtocol.h"

#include "ext-data-control-v1-client.h"
#include "wlr-data-control-unstable-v1-client.h"

namespace halvix {

const std::array<TDataControlProtocol, 2>& DataControlProtocols() {
    static const std::array<TDataControlProtocol, 2> protocols{{
        {&ext_data_control_manager_v1_interface, &ext_data_control_device_v1_interface,
         &ext_data_control_source_v1_interface, &ext_data_control_offer_v1_interface, 1, 1},
        {&zwlr_data_control_manager_v1_interface, &zwlr_data_control_device_v1_interface,
         &zwlr_data_control_source_v1_interface, &zwlr_data_control_offer_v1_interface, 2, 2},
    }};
    return protocols;
}

} // namespace halvix
