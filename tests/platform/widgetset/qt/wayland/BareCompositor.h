// TBareCompositor: a Wayland display of the test's own that offers a seat and nothing else,
// as a compositor without data-control does (GNOME's). It runs on a thread of its own
// from construction to destruction; SocketName() is what WAYLAND_DISPLAY would name.
#pragma once

#include <atomic>
#include <string>
#include <thread>

struct wl_display;

namespace halvix {

class TBareCompositor {
public:
    TBareCompositor();
    ~TBareCompositor();
    TBareCompositor(const TBareCompositor&) = delete;
    TBareCompositor& operator=(const TBareCompositor&) = delete;

    const std::string& SocketName() const { return FSocket; }

private:
    wl_display* FDisplay;
    std::string FSocket;
    std::atomic<bool> FStopping{false};
    std::thread FLoop;
};

} // namespace halvix
