#include "platform/widgetset/qt/wayland/DataControlClipboard.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include "platform/widgetset/qt/wayland/DataControlProtocol.h"
#include "platform/widgetset/qt/wayland/WaylandConnection.h"

namespace halvix {

namespace {

using TKind = TDataControlSelection::TKind;
using Clock = std::chrono::steady_clock;

struct TOffer {
    TWaylandProxy Proxy;
    std::vector<std::string> MimeTypes;
};

// What one read learns from the compositor, and the objects it holds meanwhile (released
// before the connection, in the reverse order of their members).
struct TSession {
    const TDataControlProtocol* Protocol = nullptr;
    std::uint32_t SeatName = 0, ManagerName = 0;
    TWaylandProxy Registry, Seat, Manager, Device;
    std::vector<std::unique_ptr<TOffer>> Offers;
    TOffer* Selection = nullptr;
    bool SelectionKnown = false;
    bool Finished = false;

    void Drop(wl_proxy* offer) {
        std::erase_if(Offers, [offer](const auto& held) { return held->Proxy.Get() == offer; });
    }
    TOffer* Find(wl_proxy* offer) {
        for (auto& held : Offers)
            if (held->Proxy.Get() == offer) return held.get();
        return nullptr;
    }
};

// The protocols' preference order decides when a compositor offers both.
int Preference(const wl_interface* manager) {
    const auto& protocols = DataControlProtocols();
    for (std::size_t i = 0; i < protocols.size(); ++i)
        if (protocols[i].Manager == manager) return static_cast<int>(i);
    return static_cast<int>(protocols.size());
}

void OnGlobal(void* data, wl_registry*, std::uint32_t name, const char* interface, std::uint32_t) {
    auto* session = static_cast<TSession*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0) {
        if (!session->SeatName) session->SeatName = name;
        return;
    }
    for (const TDataControlProtocol& protocol : DataControlProtocols()) {
        if (std::strcmp(interface, protocol.Manager->name) != 0) continue;
        if (!session->Protocol || Preference(protocol.Manager) < Preference(session->Protocol->Manager)) {
            session->Protocol = &protocol;
            session->ManagerName = name;
        }
    }
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener RegistryListener{OnGlobal, OnGlobalRemove};

void OnOfferType(void* data, wl_proxy*, const char* mimeType) {
    static_cast<TOffer*>(data)->MimeTypes.emplace_back(mimeType);
}
struct TOfferListener {
    void (*Offer)(void*, wl_proxy*, const char*);
};
const TOfferListener OfferListener{OnOfferType};

void OnDataOffer(void* data, wl_proxy*, wl_proxy* offer) {
    auto* session = static_cast<TSession*>(data);
    auto held = std::make_unique<TOffer>();
    held->Proxy = TWaylandProxy(offer, DataControlRequest::OfferDestroy);
    wl_proxy_add_listener(offer, reinterpret_cast<void (**)(void)>(const_cast<TOfferListener*>(&OfferListener)),
                          held.get());
    session->Offers.push_back(std::move(held));
}
void OnSelection(void* data, wl_proxy*, wl_proxy* offer) {
    auto* session = static_cast<TSession*>(data);
    // A new selection replaces the one before, whose offer is of no more use.
    if (session->Selection && session->Selection->Proxy.Get() != offer) session->Drop(session->Selection->Proxy.Get());
    session->Selection = offer ? session->Find(offer) : nullptr;
    session->SelectionKnown = true;
}
void OnFinished(void* data, wl_proxy*) { static_cast<TSession*>(data)->Finished = true; }
void OnPrimarySelection(void* data, wl_proxy*, wl_proxy* offer) {
    // Only the clipboard is read; the primary selection's offer goes at once.
    if (offer) static_cast<TSession*>(data)->Drop(offer);
}
struct TDeviceListener {
    void (*DataOffer)(void*, wl_proxy*, wl_proxy*);
    void (*Selection)(void*, wl_proxy*, wl_proxy*);
    void (*Finished)(void*, wl_proxy*);
    void (*PrimarySelection)(void*, wl_proxy*, wl_proxy*);
};
const TDeviceListener DeviceListener{OnDataOffer, OnSelection, OnFinished, OnPrimarySelection};

template <class Listener>
void Listen(const TWaylandProxy& proxy, const Listener& listener, void* data) {
    wl_proxy_add_listener(proxy.Get(), reinterpret_cast<void (**)(void)>(const_cast<Listener*>(&listener)), data);
}

TWaylandProxy Bind(const TWaylandProxy& registry, std::uint32_t name, const wl_interface* interface,
                   std::uint32_t version, int destructorOpcode) {
    auto* bound = static_cast<wl_proxy*>(
        wl_registry_bind(reinterpret_cast<wl_registry*>(registry.Get()), name, interface, version));
    return TWaylandProxy(bound, destructorOpcode);
}

// Asks for the globals, binds a seat and the preferred manager, and takes the seat's
// current selection. False when the display offers no data-control or ends the device.
bool TakeSelection(TWaylandConnection& connection, TSession& session, TDeadline deadline) {
    session.Registry = TWaylandProxy(reinterpret_cast<wl_proxy*>(wl_display_get_registry(connection.Display())), -1);
    Listen(session.Registry, RegistryListener, &session);
    connection.Roundtrip(deadline);
    if (!session.Protocol || !session.SeatName) return false;

    session.Seat = Bind(session.Registry, session.SeatName, &wl_seat_interface, 1, -1);
    session.Manager = Bind(session.Registry, session.ManagerName, session.Protocol->Manager,
                           session.Protocol->Version, DataControlRequest::ManagerDestroy);
    auto* device = wl_proxy_marshal_flags(session.Manager.Get(), DataControlRequest::ManagerGetDataDevice,
                                          session.Protocol->Device, wl_proxy_get_version(session.Manager.Get()), 0,
                                          nullptr, session.Seat.Get());
    session.Device = TWaylandProxy(device, DataControlRequest::DeviceDestroy);
    Listen(session.Device, DeviceListener, &session);
    // The compositor sends the current selection as soon as the device exists.
    connection.Roundtrip(deadline);
    return session.SelectionKnown && !session.Finished;
}

class TFd {
public:
    explicit TFd(int fd = -1) : Fd(fd) {}
    ~TFd() { Close(); }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return Fd; }
    void Close() {
        if (Fd >= 0) ::close(Fd);
        Fd = -1;
    }

private:
    int Fd;
};

[[noreturn]] void FailRead(const std::string& why) {
    throw EClipboardException("The clipboard could not be read: " + why);
}

std::string Seconds(std::chrono::milliseconds timeout) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(timeout.count()) / 1000.0);
    return text;
}

// Reads the pipe to its end. The buffer doubles as it fills, so a huge text costs linear
// time; the wait for each piece is bounded, not the whole transfer.
std::string ReadToEnd(int fd, std::chrono::milliseconds timeout) {
    constexpr std::size_t Piece = 64 * 1024;
    std::string text;
    std::size_t used = 0;
    for (;;) {
        pollfd pipe{fd, POLLIN, 0};
        int ready = poll(&pipe, 1, static_cast<int>(timeout.count()));
        if (ready == 0) FailRead("its owner sent nothing for " + Seconds(timeout) + " seconds");
        if (ready < 0) {
            if (errno == EINTR) continue;
            FailRead(std::strerror(errno));
        }
        if (text.size() - used < Piece) text.resize(std::max(2 * text.size(), used + Piece));
        ssize_t got = ::read(fd, text.data() + used, text.size() - used);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            FailRead(std::strerror(errno));
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    text.resize(used);
    return text;
}

std::string Latin1ToUtf8(const std::string& latin1) {
    std::string utf8;
    utf8.reserve(latin1.size());
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

std::string Receive(TWaylandConnection& connection, const TOffer& offer, const std::string& mimeType,
                    std::chrono::milliseconds timeout) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) FailRead(std::strerror(errno));
    TFd readEnd(ends[0]), writeEnd(ends[1]);
    wl_proxy_marshal_flags(offer.Proxy.Get(), DataControlRequest::OfferReceive, nullptr,
                           wl_proxy_get_version(offer.Proxy.Get()), 0, mimeType.c_str(), writeEnd.Get());
    // The owner holds its own copy of the write end now; ours must go for the end to come.
    try {
        connection.Flush(Clock::now() + timeout);
    } catch (const EWaylandError& error) {
        FailRead(error.message());
    }
    writeEnd.Close();
    std::string text = ReadToEnd(readEnd.Get(), timeout);
    return mimeType == "STRING" ? Latin1ToUtf8(text) : text;
}

} // namespace

TDataControlClipboard::TDataControlClipboard(std::chrono::milliseconds timeout) : Timeout(timeout) {}

const std::vector<std::string>& TDataControlClipboard::TextTypes() {
    static const std::vector<std::string> types{"text/plain;charset=utf-8", "UTF8_STRING", "text/plain", "STRING",
                                                "TEXT"};
    return types;
}

TDataControlSelection TDataControlClipboard::Read(const std::string& marker) const {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    if (!display || !*display) return {};
    return Read(display, marker);
}

TDataControlSelection TDataControlClipboard::Read(const std::string& display, const std::string& marker) const {
    std::unique_ptr<TWaylandConnection> connection = TWaylandConnection::Connect(display);
    if (!connection) return {};
    TSession session;
    try {
        if (!TakeSelection(*connection, session, Clock::now() + Timeout)) return {};
    } catch (const EWaylandError& error) {
        // A compositor that refuses the protocol may close the connection: use another way.
        if (!error.TimedOut) return {};
        FailRead(error.message());
    }

    TDataControlSelection result;
    result.Kind = TKind::NoText;
    if (!session.Selection) return result;
    result.MimeTypes = session.Selection->MimeTypes;
    const auto& offered = result.MimeTypes;
    auto offers = [&](const std::string& type) { return std::find(offered.begin(), offered.end(), type) != offered.end(); };
    if (!marker.empty() && offers(marker)) {
        result.Kind = TKind::Marked;
        return result;
    }
    for (const std::string& type : TextTypes()) {
        if (!offers(type)) continue;
        result.Text = Receive(*connection, *session.Selection, type, Timeout);
        result.Kind = TKind::Text;
        break;
    }
    return result;
}

} // namespace halvix
