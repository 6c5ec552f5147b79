// TDataControlOwner: places text on the Wayland clipboard through the data-control
// protocol, on a connection of its own that it keeps while it owns the clipboard, and
// serves the text to every program that asks for it. It needs no surface and no focus,
// which the toolkit's clipboard needs for its writes to be taken. The owner's events come
// on its connection's socket (Fd); the caller runs Dispatch() whenever it is readable.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/widgetset/qt/wayland/DataControlDevice.h"

namespace halvix {

class TDataControlOwner {
public:
    // Connects to the display WAYLAND_DISPLAY names; nothing when it offers no data-control.
    static std::unique_ptr<TDataControlOwner> Connect(std::chrono::milliseconds timeout);
    ~TDataControlOwner();
    TDataControlOwner(const TDataControlOwner&) = delete;
    TDataControlOwner& operator=(const TDataControlOwner&) = delete;

    // Makes `text` the clipboard, offered in the text types and as `marker` (a type that
    // tells readers the data is this owner's). Returns once the compositor has taken it.
    void SetText(const std::string& text, const std::string& marker);
    // Whether the clipboard still holds what SetText placed (no other program took it).
    bool Owns() const { return FSource.operator bool(); }
    const std::string& Text() const { return FHeld; }

    int Fd() const;
    // Handles what the compositor has sent: requests for the text, the loss of the
    // clipboard. An EWaylandError means the connection is gone: the owner is of no more use.
    void Dispatch();

private:
    TDataControlOwner(std::unique_ptr<TWaylandConnection> connection, std::chrono::milliseconds timeout);
    static void OnSend(void* data, wl_proxy* source, const char* mimeType, int fd);
    static void OnCancelled(void* data, wl_proxy* source);

    std::unique_ptr<TWaylandConnection> FConnection;
    std::chrono::milliseconds FTimeout;
    TDataControlDevice FDevice;
    TWaylandProxy FSource;
    std::string FHeld;
    std::string FMarker;
};

} // namespace halvix
