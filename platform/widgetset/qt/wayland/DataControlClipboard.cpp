/*
 * Fetches the text of a Wayland selection in one blocking call, over a connection that lives only
 * for that call. Read connects, lets the session collect the current offers, picks the best text
 * type and hands it to Receive, which passes a pipe to the owner and drains it with ReadToEnd.
 * While the session opens, a missing display or protocol gives an Unavailable result, so the
 * caller can try another way; a timeout there, or a failure once the pipe is in use, becomes an
 * EClipboardException.
 */
#include "platform/widgetset/qt/wayland/DataControlClipboard.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include "platform/core/FileDescriptor.h"
#include "platform/widgetset/qt/wayland/DataControlDevice.h"
#include "platform/widgetset/qt/wayland/WaylandConnection.h"

namespace halvix {

namespace {

using TKind = TDataControlSelection::TKind;
using Clock = std::chrono::steady_clock;

[[noreturn]] void FailRead(TSeatSelection which, const std::string& why) {
    const char* name = which == TSeatSelection::Primary ? "The selection" : "The clipboard";
    throw EClipboardException(std::string(name) + " could not be read: " + why);
}

// Needless zeros are dropped: 2000 ms gives "2" and 1500 ms gives "1.5".
std::string Seconds(std::chrono::milliseconds timeout) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(timeout.count()) / 1000.0);
    return text;
}

// Reads the pipe to its end. The text grows by appending, which doubles its room as
// needed, so a huge text costs linear time; the wait for each piece is bounded, not the
// whole transfer.
std::string ReadToEnd(int fd, std::chrono::milliseconds timeout, TSeatSelection which) {
    std::string text;
    char piece[64 * 1024];
    for (;;) {
        pollfd pipe{fd, POLLIN, 0};
        // A closed write end also wakes poll, and the read below then returns 0. An interrupted
        // wait starts over with the full timeout.
        int ready = poll(&pipe, 1, static_cast<int>(timeout.count()));
        if (ready == 0) FailRead(which, "its owner sent nothing in " + Seconds(timeout) + " s");
        if (ready < 0) {
            if (errno == EINTR) continue;
            FailRead(which, std::strerror(errno));
        }
        ssize_t got = ::read(fd, piece, sizeof piece);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            FailRead(which, std::strerror(errno));
        }
        if (got == 0) return text;
        text.append(piece, static_cast<std::size_t>(got));
    }
}

// Latin-1 values equal the first 256 code points, so a byte from 0x80 up becomes two: 0xE9 gives
// 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9. The loop variable has to be unsigned, or such bytes
// could be negative and pass as ASCII.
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

std::string Receive(TWaylandConnection& connection, const TDataControlOffer& offer,
                    const std::string& mimeType, std::chrono::milliseconds timeout, TSeatSelection which) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) FailRead(which, std::strerror(errno));
    TFileDescriptor readEnd(ends[0]), writeEnd(ends[1]);
    wl_proxy_marshal_flags(offer.Proxy.Get(), DataControlRequest::OfferReceive, nullptr,
                           wl_proxy_get_version(offer.Proxy.Get()), 0, mimeType.c_str(), writeEnd.Get());
    // The owner holds its own copy of the write end now; ours must go for the end to come.
    try {
        // The request sits in libwayland's buffer until it is flushed; without this the owner
        // would not hear of it and ReadToEnd would wait out its timeout.
        connection.Flush(Clock::now() + timeout);
    } catch (const EWaylandError& error) {
        FailRead(which, error.Message());
    }
    writeEnd.Reset();
    std::string text = ReadToEnd(readEnd.Get(), timeout, which);
    if (mimeType == "STRING") return Latin1ToUtf8(text);
    return text;
}

} // namespace

TDataControlClipboard::TDataControlClipboard(std::chrono::milliseconds timeout) : FTimeout(timeout) {}

const std::vector<std::string>& TDataControlClipboard::TextTypes() {
    static const std::vector<std::string> types{"text/plain;charset=utf-8", "UTF8_STRING", "text/plain",
                                                "STRING", "TEXT"};
    return types;
}

TDataControlSelection TDataControlClipboard::Read(const std::string& marker, TSeatSelection which) const {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    if (!display || !*display) return {};
    return Read(display, marker, which);
}

TDataControlSelection TDataControlClipboard::Read(const std::string& display, const std::string& marker,
                                                  TSeatSelection which) const {
    std::unique_ptr<TWaylandConnection> connection = TWaylandConnection::Connect(display);
    if (!connection) return {};
    // Declared after the connection so that it is destroyed first: its proxies must go while the
    // display still exists.
    TDataControlDevice session;
    try {
        if (!session.Open(*connection, Clock::now() + FTimeout)) return {};
    } catch (const EWaylandError& error) {
        // A compositor that refuses the protocol may close the connection: use another way.
        if (!error.TimedOut) return {};
        FailRead(which, error.Message());
    }

    // Without this test a manager version that lacks the primary selection would look like an
    // empty one (NoText).
    if (which == TSeatSelection::Primary && !session.TellsPrimary()) return {};
    const TDataControlOffer* offer = which == TSeatSelection::Primary ? session.Primary : session.Selection;
    TDataControlSelection result;
    result.Kind = TKind::NoText;
    if (!offer) return result;
    // Filled in before the marker test, so a Marked or NoText result lists the offered types as
    // well.
    result.MimeTypes = offer->MimeTypes;
    const auto& offered = result.MimeTypes;
    auto offers = [&](const std::string& type) {
        return std::find(offered.begin(), offered.end(), type) != offered.end();
    };
    if (!marker.empty() && offers(marker)) {
        result.Kind = TKind::Marked;
        return result;
    }
    // Follows our preference, not the owner's order: an owner offering STRING and then UTF8_STRING
    // is read as UTF8_STRING. If nothing matches, the kind stays NoText.
    for (const std::string& type : TextTypes()) {
        if (!offers(type)) continue;
        result.Text = Receive(*connection, *offer, type, FTimeout, which);
        result.Kind = TKind::Text;
        break;
    }
    return result;
}

} // namespace halvix
