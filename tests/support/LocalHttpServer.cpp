// The test HTTP server: one thread, one request per connection.
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace halvix::testsupport {

namespace {

// Answers a browser over plain sockets and keeps a log that tests can wait on. The constructor
// opens the listener and starts a worker thread in Serve, which hands each accepted connection to
// Answer. Answer appends the request to FLog under FLock and signals FArrival before it replies,
// so WaitFor on the test's thread can return before the browser has its response. The destructor
// wakes the worker through a pipe and joins it before closing any descriptor.
const char* const Page = "<!doctype html><title>Halvix test page</title><p>test page</p>"
                         "<script>sessionStorage.n = (+sessionStorage.n || 0) + 1;"
                         "fetch('/beacon?n=' + sessionStorage.n);</script>";

void WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a client that
        // has hung up into an error return; otherwise SIGPIPE would end the whole test process.
        const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += size_t(n);
    }
}

} // namespace

TLocalHttpServer::TLocalHttpServer() {
    FListener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed port makes bind pick a free one; getsockname then writes the chosen port back
    // into this same structure.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (FListener < 0 || ::bind(FListener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(FListener, 16) != 0 ||
        ::getsockname(FListener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(FWakePipe, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot start the test HTTP server");
    FListenPort = ntohs(address.sin_port);
    // Started last, because Serve uses the listener and the wake pipe at once.
    FWorker = std::thread([this] { Serve(); });
}

TLocalHttpServer::~TLocalHttpServer() {
    (void)!::write(FWakePipe[1], "x", 1);
    // The worker finishes the connection it is on first. Only after the join may FHeldOpen be read
    // without a lock and the polled descriptors be closed.
    FWorker.join();
    for (int fd : FHeldOpen) ::close(fd);
    for (int fd : {FListener, FWakePipe[0], FWakePipe[1]}) ::close(fd);
}

std::string TLocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(FListenPort) + path;
}

void TLocalHttpServer::Serve() {
    for (;;) {
        pollfd fds[2] = {{FListener, POLLIN, 0}, {FWakePipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        // Tested before the listener, so a stop wins over a connection that is still waiting.
        if (fds[1].revents) return;
        const int connection = ::accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) Answer(connection);
    }
}

void TLocalHttpServer::Answer(int connection) {
    std::string request;
    char chunk[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd p{connection, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) break; // a client that sends nothing is given up
        const ssize_t n = ::recv(connection, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        request.append(chunk, size_t(n));
    }
    // The path lies between the first two spaces: in "GET /beacon?n=2 HTTP/1.1" start is 3 and end
    // is 15, giving the 11 characters "/beacon?n=2", query included. With fewer than two spaces
    // the path is empty, yet it is still logged and answered with the page.
    const size_t start = request.find(' ');
    const size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
    const std::string path =
        end == std::string::npos ? std::string() : request.substr(start + 1, end - start - 1);
    {
        std::lock_guard guard(FLock);
        FLog.push_back({path, std::chrono::steady_clock::now()});
    }
    FArrival.notify_all();
    if (path.rfind("/hang", 0) == 0) {
        FHeldOpen.push_back(connection);
        return;
    }
    if (path.rfind("/beacon", 0) == 0 || path == "/favicon.ico") {
        WriteAll(connection, "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
    } else {
        const std::string body = Page;
        WriteAll(connection,
                 "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
                 "Content-Length: " +
                     std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    }
    ::close(connection);
}

std::optional<TLocalHttpServer::TRequest> TLocalHttpServer::WaitFor(const std::string& prefix, size_t from,
                                                                    std::chrono::milliseconds timeout) {
    std::unique_lock guard(FLock);
    std::optional<TRequest> found;
    // The condition is tested before any waiting, so a request already in the log is returned at
    // once.
    FArrival.wait_for(guard, timeout, [&] {
        for (size_t i = from; i < FLog.size(); ++i)
            if (FLog[i].Path.rfind(prefix, 0) == 0) {
                found = FLog[i];
                return true;
            }
        return false;
    });
    return found;
}

std::vector<TLocalHttpServer::TRequest> TLocalHttpServer::Requests() const {
    std::lock_guard guard(FLock);
    return FLog;
}

} // namespace halvix::testsupport
