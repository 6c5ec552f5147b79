// TTestCompositor: a Wayland display of the test's own. It offers a seat and, unless made
// without it (as GNOME's compositor has none), ext_data_control_manager_v1 and nothing
// else: a client's source becomes the clipboard or the primary selection and is offered to
// every device, and a receive is passed on to the source. The test can also place a text
// that the compositor serves itself, or serves never (an owner that stays silent). It runs
// on a thread of its own from construction to destruction; SocketName() is what
// WAYLAND_DISPLAY would name (a full path).
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/widgetset/qt/wayland/DataControlClipboard.h"

struct wl_display;

namespace halvix {

class TTestCompositor {
public:
    enum class TDataControl { None, Ext };

    explicit TTestCompositor(TDataControl dataControl = TDataControl::Ext);
    ~TTestCompositor();
    TTestCompositor(const TTestCompositor&) = delete;
    TTestCompositor& operator=(const TTestCompositor&) = delete;

    const std::string& SocketName() const { return FSocket; }

    // Makes `text` the selection, offered in `mimeTypes`, served by the compositor (a
    // writer thread per read); a silent selection holds each reader's pipe open unwritten
    // until it is replaced or the compositor ends.
    void Offer(TSeatSelection which, const std::string& text, const std::vector<std::string>& mimeTypes,
               bool silent = false);
    void Clear(TSeatSelection which);
    // The types of the selection as its owner offers them; empty when there is none.
    std::vector<std::string> OfferedTypes(TSeatSelection which);

    struct TState; // the protocol objects and selections, used by the request handlers

private:
    void Run();

    wl_display* FDisplay;
    std::string FFolder, FSocket;
    std::unique_ptr<TState> FState;
    std::mutex FLock; // held while the display is used: it is not thread-safe
    std::atomic<bool> FStopping{false};
    std::thread FLoop;
};

} // namespace halvix
