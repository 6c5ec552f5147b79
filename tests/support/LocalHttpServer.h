// TLocalHttpServer: a tiny HTTP server on 127.0.0.1 for the browser tests and the
// navigation measurement. It records every request's path and arrival time; "/beacon"
// and "/favicon.ico" get an empty answer, "/hang..." is never answered (the connection
// stays open until the server goes), and every other path gets a page whose script
// counts the visits of its browser tab in sessionStorage and reports the count as
// "/beacon?n=<count>": two pages in the same tab report 1, then 2.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace halvix::testsupport {

class TLocalHttpServer {
public:
    struct TRequest {
        std::string Path;
        std::chrono::steady_clock::time_point Arrived;
    };

    TLocalHttpServer();
    ~TLocalHttpServer();
    TLocalHttpServer(const TLocalHttpServer&) = delete;
    TLocalHttpServer& operator=(const TLocalHttpServer&) = delete;

    int Port() const { return FListenPort; }
    std::string Url(const std::string& path) const;

    // The first request at index 'from' or later whose path begins with 'prefix'; waits for
    // it at most 'timeout' (nothing when it has not come by then).
    std::optional<TRequest> WaitFor(const std::string& prefix, size_t from = 0,
                                    std::chrono::milliseconds timeout = std::chrono::seconds(30));
    std::vector<TRequest> Requests() const;

private:
    void Serve();
    void Answer(int connection);

    int FListener = -1;
    int FWakePipe[2] = {-1, -1};
    int FListenPort = 0;
    std::vector<int> FHeldOpen; // connections of "/hang" requests
    mutable std::mutex FLock;
    std::condition_variable FArrival;
    std::vector<TRequest> FLog;
    std::thread FWorker;
};

} // namespace halvix::testsupport
