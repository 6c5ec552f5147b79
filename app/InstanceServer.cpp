#include "app/InstanceServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/Exception.h"

namespace halvix {

TInstanceServer::TInstanceServer(int listener, TRequestHandler onRequest, TLimits limits)
    : FListener(listener), FOnRequest(std::move(onRequest)), FLimits(limits) {
    TWidgetSet* ws = WidgetSet();
    if (!ws) throw Exception("The instance's requests need a message loop, and no widgetset is installed");
    FListenerWatch = ws->WatchReadable(listener, [this] { AcceptWaiting(); });
}

TInstanceServer::~TInstanceServer() {
    FListenerWatch.reset();
    while (!FClients.empty()) Drop(FClients.begin()->first);
}

void TInstanceServer::AcceptWaiting() {
    for (int round = 0; round < FLimits.AcceptsPerRound; ++round) {
        TFileDescriptor accepted(accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!accepted.Valid()) return; // nothing waits (or the client left already)
        if (FClients.size() >= FLimits.MaxClients) Drop(FClients.begin()->first);
        int id = FNextId++;
        TClient& client = FClients[id];
        client.Fd = std::move(accepted);
        client.Readable = WidgetSet()->WatchReadable(client.Fd.Get(), [this, id] { Read(id); });
        client.Deadline = WidgetSet()->StartTimer(FLimits.DeadlineMs, [this, id] { Drop(id); });
        Read(id); // a client writes right after connecting: its request is often here already
    }
}

// Takes what the connection holds; a whole line is the request, and a connection that
// ends, fails or sends more than a request can hold is closed.
void TInstanceServer::Read(int id) {
    auto it = FClients.find(id);
    if (it == FClients.end()) return;
    TClient& client = it->second;
    char buffer[512];
    for (;;) {
        ssize_t n = recv(client.Fd.Get(), buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return;
        if (n <= 0) return Drop(id);
        client.Received.append(buffer, std::size_t(n));
        std::size_t end = client.Received.find('\n');
        if (end != std::string::npos) return Answer(id, client.Received.substr(0, end));
        if (client.Received.size() >= MaxRequestLength) return Drop(id);
    }
}

void TInstanceServer::Answer(int id, const std::string& line) {
    std::optional<TInstanceRequest> request = DecodeRequest(line);
    std::string answer = request ? RequestTaken : RequestRefused;
    // The answer is a few bytes on a fresh connection: it fits the socket's buffer. A
    // client that has gone meanwhile gave up waiting and told its user so: its request
    // is not done behind its back.
    ssize_t sent = send(FClients.at(id).Fd.Get(), answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    Drop(id);
    if (request && sent == ssize_t(answer.size()))
        WidgetSet()->Post([handler = FOnRequest, request = *request] { handler(request); });
}

void TInstanceServer::Drop(int id) {
    auto it = FClients.find(id);
    if (it == FClients.end()) return;
    TFileDescriptor fd = std::move(it->second.Fd); // closed once the watch is gone
    FClients.erase(it);                            // ends its watch and timer, also when one of them called
}

} // namespace halvix
