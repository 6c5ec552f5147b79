// TInstanceServer: the running instance's side of its socket (TSingleInstance). Requests
// are read through the message loop, never by waiting: each time the listener is
// readable a few waiting connections are accepted and the loop gets control back; a
// connection is read when it has data; one that has not sent a whole request line by its
// deadline is closed, and so is the oldest when too many are open. So no client, silent
// or flooding, can hold up the tray. A request line is answered ("ok" or "error") and
// the connection closed; the request's action is then posted to the message loop.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/InstanceRequest.h"
#include "platform/core/FileDescriptor.h"
#include "platform/forms/WidgetSet.h"

namespace halvix {

class TInstanceServer {
public:
    struct TLimits {
        int DeadlineMs = 2000;       // from accepting a connection to its whole request
        std::size_t MaxClients = 16; // open connections; the oldest goes for a new one
        int AcceptsPerRound = 8;     // connections accepted before the loop gets control
    };
    using TRequestHandler = std::function<void(const TInstanceRequest&)>;

    // listener: a listening, non-blocking socket, which stays the caller's. Needs an
    // installed widgetset, whose message loop runs the server.
    TInstanceServer(int listener, TRequestHandler onRequest, TLimits limits);
    TInstanceServer(int listener, TRequestHandler onRequest)
        : TInstanceServer(listener, std::move(onRequest), {}) {}
    ~TInstanceServer();
    TInstanceServer(const TInstanceServer&) = delete;
    TInstanceServer& operator=(const TInstanceServer&) = delete;

    // Connections accepted whose request has not come whole yet.
    std::size_t OpenConnections() const { return FClients.size(); }

private:
    struct TClient {
        TFileDescriptor Fd;
        std::string Received;
        std::unique_ptr<TLoopWatch> Readable;
        std::unique_ptr<TLoopWatch> Deadline;
    };
    void AcceptWaiting();
    void Read(int id);
    void Answer(int id, const std::string& line);
    void Drop(int id);

    int FListener;
    TRequestHandler FOnRequest;
    TLimits FLimits;
    std::unique_ptr<TLoopWatch> FListenerWatch;
    std::map<int, TClient> FClients; // by the order of acceptance
    int FNextId = 0;
};

} // namespace halvix
