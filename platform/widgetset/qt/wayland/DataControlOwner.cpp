#include "platform/widgetset/qt/wayland/DataControlOwner.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include "platform/core/FileDescriptor.h"

namespace halvix {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t ManagerCreateDataSource = 0;
constexpr std::uint32_t DeviceSetSelection = 0;
constexpr std::uint32_t SourceOffer = 0;
constexpr int SourceDestroy = 1;

// The types the text is offered in; all of them carry UTF-8.
const char* const OfferedTypes[] = {"text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "TEXT"};

struct TSourceListener {
    void (*Send)(void*, wl_proxy*, const char*, int);
    void (*Cancelled)(void*, wl_proxy*);
};

// Keeps SIGPIPE from ending the program while a reader's pipe is written: a reader that
// went away is an error of the write (EPIPE) instead, and its pending signal is taken back.
class TNoPipeSignal {
public:
    TNoPipeSignal() {
        sigemptyset(&FPipe);
        sigaddset(&FPipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &FPipe, &FOld);
    }
    ~TNoPipeSignal() {
        timespec none{0, 0};
        while (sigtimedwait(&FPipe, nullptr, &none) > 0) {
        }
        pthread_sigmask(SIG_SETMASK, &FOld, nullptr);
    }

private:
    sigset_t FPipe, FOld;
};

// Writes the whole text to a reader's pipe. A reader that stops reading is given up after
// the timeout, so it cannot hold the GUI thread.
void WriteAll(int fd, const std::string& text, std::chrono::milliseconds timeout) {
    TNoPipeSignal noSignal;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    std::size_t sent = 0;
    while (sent < text.size()) {
        ssize_t wrote = ::write(fd, text.data() + sent, text.size() - sent);
        if (wrote > 0) {
            sent += static_cast<std::size_t>(wrote);
            continue;
        }
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0 && errno != EAGAIN) return; // the reader went away
        pollfd pipe{fd, POLLOUT, 0};
        if (poll(&pipe, 1, static_cast<int>(timeout.count())) <= 0) return;
    }
}

} // namespace

std::unique_ptr<TDataControlOwner> TDataControlOwner::Connect(std::chrono::milliseconds timeout) {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    if (!display || !*display) return nullptr;
    std::unique_ptr<TWaylandConnection> connection = TWaylandConnection::Connect(display);
    if (!connection) return nullptr;
    std::unique_ptr<TDataControlOwner> owner(new TDataControlOwner(std::move(connection), timeout));
    try {
        if (!owner->FDevice.Open(*owner->FConnection, Clock::now() + timeout)) return nullptr;
    } catch (const EWaylandError&) {
        // A compositor that will not serve data-control: the toolkit's clipboard remains.
        return nullptr;
    }
    return owner;
}

TDataControlOwner::TDataControlOwner(std::unique_ptr<TWaylandConnection> connection,
                                     std::chrono::milliseconds timeout)
    : FConnection(std::move(connection)), FTimeout(timeout) {}

TDataControlOwner::~TDataControlOwner() = default;

int TDataControlOwner::Fd() const { return wl_display_get_fd(FConnection->Display()); }

void TDataControlOwner::SetText(const std::string& text, const std::string& marker) {
    static const TSourceListener listener{OnSend, OnCancelled};
    wl_proxy* manager = FDevice.Manager.Get();
    wl_proxy* source = wl_proxy_marshal_flags(manager, ManagerCreateDataSource, FDevice.Protocol->Source,
                                              wl_proxy_get_version(manager), 0, nullptr);
    TWaylandProxy created(source, SourceDestroy);
    created.Listen(&listener, this);
    for (const char* type : OfferedTypes)
        wl_proxy_marshal_flags(source, SourceOffer, nullptr, wl_proxy_get_version(source), 0, type);
    if (!marker.empty())
        wl_proxy_marshal_flags(source, SourceOffer, nullptr, wl_proxy_get_version(source), 0, marker.c_str());
    wl_proxy_marshal_flags(FDevice.Device.Get(), DeviceSetSelection, nullptr,
                           wl_proxy_get_version(FDevice.Device.Get()), 0, source);
    // The source before replaces itself: the compositor cancels it.
    FSource = std::move(created);
    FHeld = text;
    FMarker = marker;
    // Once the compositor has answered, every reader that connects sees the new text.
    FConnection->Roundtrip(Clock::now() + FTimeout);
}

void TDataControlOwner::Dispatch() {
    wl_display* display = FConnection->Display();
    while (wl_display_prepare_read(display) != 0)
        if (wl_display_dispatch_pending(display) < 0)
            throw EWaylandError("the Wayland compositor closed the connection", false);
    pollfd socket{Fd(), POLLIN, 0};
    if (poll(&socket, 1, 0) > 0) {
        if (wl_display_read_events(display) < 0)
            throw EWaylandError("the Wayland compositor closed the connection", false);
    } else {
        wl_display_cancel_read(display);
    }
    if (wl_display_dispatch_pending(display) < 0)
        throw EWaylandError("the Wayland compositor closed the connection", false);
    FConnection->Flush(Clock::now() + FTimeout);
}

void TDataControlOwner::OnSend(void* data, wl_proxy* source, const char*, int fd) {
    auto* owner = static_cast<TDataControlOwner*>(data);
    const TFileDescriptor reader(fd); // the reader's pipe is ours to close, written or not
    // Every offered type is the same UTF-8 text (the marker's data is the text too).
    if (source == owner->FSource.Get()) WriteAll(reader.Get(), owner->FHeld, owner->FTimeout);
}

void TDataControlOwner::OnCancelled(void* data, wl_proxy* source) {
    auto* owner = static_cast<TDataControlOwner*>(data);
    // A source replaced by a newer one is destroyed already and hears nothing more.
    if (source == owner->FSource.Get()) {
        owner->FSource.Reset();
        owner->FHeld.clear();
    }
}

} // namespace halvix
