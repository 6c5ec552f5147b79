// Framing, sending and waiting on the DevTools pipe.
#include "platform/automation/DevToolsPipe.h"

#include "platform/core/Deadline.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace halvix {

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t MaxMessageSize = 64 * 1024 * 1024;
constexpr int MaxPendingReads = 256; // of at most 64 KiB each

// Writing to a pipe whose reader is gone raises SIGPIPE, which would end the whole
// program; the signal is blocked in this thread for the write and a SIGPIPE it caused
// is taken off again, leaving the process's signal handling as it was.
class TSigPipeGuard {
public:
    TSigPipeGuard() {
        sigemptyset(&FPipeSet);
        sigaddset(&FPipeSet, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        FWasPending = sigismember(&pending, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &FPipeSet, &FPrevious);
    }
    void Consume() {
        if (FWasPending) return;
        timespec zero{};
        sigtimedwait(&FPipeSet, nullptr, &zero);
    }
    ~TSigPipeGuard() { pthread_sigmask(SIG_SETMASK, &FPrevious, nullptr); }

private:
    sigset_t FPipeSet, FPrevious;
    bool FWasPending = false;
};

std::string Seconds(std::chrono::milliseconds timeout) {
    const auto ms = timeout.count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

} // namespace

std::string DevToolsErrorMessage(const nlohmann::json& answer) {
    const auto error = answer.find("error");
    if (error == answer.end() || !error->is_object()) return {};
    const auto message = error->find("message");
    return message != error->end() && message->is_string() ? message->get<std::string>() : "unknown error";
}

TDevToolsPipe::TDevToolsPipe(TFileDescriptor toBrowser, TFileDescriptor fromBrowser,
                             std::function<bool()> peerRunning)
    : FToBrowser(std::move(toBrowser)), FFromBrowser(std::move(fromBrowser)),
      FPeerRunning(std::move(peerRunning)) {
    for (int fd : {FToBrowser.Get(), FFromBrowser.Get()}) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}

void TDevToolsPipe::Disconnect(const std::string& why) {
    FIsConnected = false;
    throw EDevToolsDisconnected(why);
}

int TDevToolsPipe::Send(const std::string& method, const nlohmann::json& params, const std::string& sessionId,
                        std::chrono::milliseconds timeout) {
    if (!FIsConnected) throw EDevToolsDisconnected("The browser's control pipe is closed");
    const int id = FNextId++;
    nlohmann::json message = {{"id", id}, {"method", method}, {"params", params}};
    if (!sessionId.empty()) message["sessionId"] = sessionId;
    std::string text = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text.push_back('\0');

    // The time allowed runs from the last progress, so that a large message to a browser
    // that keeps reading is never cut off.
    auto deadline = Clock::now() + timeout;
    size_t written = 0;
    TSigPipeGuard guard;
    while (written < text.size()) {
        const ssize_t n = ::write(FToBrowser.Get(), text.data() + written, text.size() - written);
        if (n > 0) {
            written += size_t(n);
            deadline = Clock::now() + timeout;
        } else if (n < 0 && errno == EPIPE) {
            guard.Consume();
            Disconnect("The browser closed its control pipe");
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            Disconnect(std::string("Cannot write to the browser: ") + std::strerror(errno));
        } else {
            const int left = MillisecondsLeft(deadline);
            if (left == 0) {
                // Half a message in the pipe would garble everything after it.
                if (written > 0) FIsConnected = false;
                throw EDevToolsTimeout("The browser did not take \"" + method + "\" within " +
                                       Seconds(timeout));
            }
            // What the browser sends meanwhile is read, so that a browser that writes before it
            // reads on is never stuck waiting for this side, nor this side for it.
            pollfd p[2] = {{FToBrowser.Get(), POLLOUT, 0}, {FFromBrowser.Get(), POLLIN, 0}};
            ::poll(p, 2, std::min(left, 100));
            if (p[1].revents & (POLLIN | POLLHUP)) ReadSome(0);
            if (FPeerRunning && !FPeerRunning()) Disconnect("The browser has ended");
        }
    }
    FPending[id] = method;
    return id;
}

// Reads once, waiting at most waitMs for data; false when nothing came.
bool TDevToolsPipe::ReadSome(int waitMs) {
    pollfd p{FFromBrowser.Get(), POLLIN, 0};
    const int ready = ::poll(&p, 1, waitMs);
    if (ready <= 0) return false;
    char chunk[65536];
    const ssize_t n = ::read(FFromBrowser.Get(), chunk, sizeof chunk);
    if (n == 0) Disconnect("The browser closed its control pipe");
    if (n < 0) {
        if (errno == EAGAIN || errno == EINTR) return false;
        Disconnect(std::string("Cannot read from the browser: ") + std::strerror(errno));
    }
    FBuffer.append(chunk, size_t(n));
    // Only the new bytes are searched for terminators, and whole messages are cut off the
    // front once per read: each byte is looked at once, however long a message grows.
    bool garbled = false;
    size_t start = 0, end;
    while ((end = FBuffer.find('\0', FScanned)) != std::string::npos) {
        garbled |= !HandleMessage(FBuffer.data() + start, FBuffer.data() + end);
        start = FScanned = end + 1;
    }
    FBuffer.erase(0, start);
    FScanned = FBuffer.size();
    if (FBuffer.size() > MaxMessageSize) Disconnect("The browser sent a message larger than 64 MB");
    FGarbled |= garbled; // reported by the wait, not in the middle of a write
    return true;
}

bool TDevToolsPipe::HandleMessage(const char* begin, const char* end) {
    nlohmann::json message = nlohmann::json::parse(begin, end, nullptr, false);
    if (message.is_discarded() || !message.is_object()) return false;
    const auto id = message.find("id");
    if (id == message.end()) {
        if (FOnEvent) FOnEvent(message);
    } else if (id->is_number_integer() && FPending.count(id->get<int>())) {
        const int key = id->get<int>();
        FPending.erase(key);
        FAnswers[key] = {FArrivalCount++, std::move(message)};
    }
    // An answer nobody waits for any more (after a timeout, or once another was taken) is dropped.
    return true;
}

void TDevToolsPipe::ReadPending() {
    if (!FIsConnected) return;
    // Bounded, so that a browser that never stops sending cannot hold the caller here.
    for (int reads = 0; reads < MaxPendingReads && ReadSome(0); ++reads) {
    }
    ReportGarbled();
}

void TDevToolsPipe::ReportGarbled() {
    if (!FGarbled) return;
    FGarbled = false;
    throw EDevToolsError("The browser sent a message that is not a JSON object", 0);
}

nlohmann::json TDevToolsPipe::WaitForAnswer(const std::vector<int>& ids, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        auto first = FAnswers.end();
        for (int id : ids) {
            auto found = FAnswers.find(id);
            if (found != FAnswers.end() &&
                (first == FAnswers.end() || found->second.first < first->second.first))
                first = found;
        }
        if (first != FAnswers.end()) {
            nlohmann::json answer = std::move(first->second.second);
            FAnswers.erase(first);
            return answer;
        }
        if (!FIsConnected) throw EDevToolsDisconnected("The browser's control pipe is closed");
        const int left = MillisecondsLeft(deadline);
        if (left == 0) {
            std::string method =
                ids.empty() || !FPending.count(ids[0]) ? "a command" : "\"" + FPending[ids[0]] + "\"";
            for (int id : ids) Forget(id);
            throw EDevToolsTimeout("The browser did not answer " + method + " within " + Seconds(timeout));
        }
        // Wakes at least every 100 ms to see whether the browser process is still there.
        if (!ReadSome(std::min(left, 100)) && FPeerRunning && !FPeerRunning()) {
            ReadPending(); // its last words, if any
            Disconnect("The browser has ended");
        }
        ReportGarbled();
    }
}

void TDevToolsPipe::Forget(int id) {
    FPending.erase(id);
    FAnswers.erase(id);
}

nlohmann::json TDevToolsPipe::Command(const std::string& method, const nlohmann::json& params,
                                      const std::string& sessionId, std::chrono::milliseconds timeout) {
    const nlohmann::json answer = WaitForAnswer({Send(method, params, sessionId, timeout)}, timeout);
    if (answer.contains("error")) {
        const auto& error = answer["error"];
        const int code =
            error.contains("code") && error["code"].is_number_integer() ? error["code"].get<int>() : 0;
        throw EDevToolsError(method + ": " + DevToolsErrorMessage(answer), code);
    }
    const auto result = answer.find("result");
    return result != answer.end() ? *result : nlohmann::json::object();
}

} // namespace halvix
