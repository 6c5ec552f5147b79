// TDevToolsPipe: the browser's DevTools protocol over a pair of pipes. Each message is
// one JSON text followed by a zero byte. Commands carry an id and, for a page, the id
// of the session attached to it; the browser answers each id once and sends events in
// between. Every wait has a deadline, and a browser that went away (pipe closed, or
// its process ended) is reported as EDevToolsDisconnected.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/automation/OleError.h"
#include "platform/core/FileDescriptor.h"

namespace halvix {

// The browser answered a command with an error.
class EDevToolsError : public EOleException {
public:
    EDevToolsError(std::string message, int code)
        : EOleException(std::move(message), "DevTools"), Code(code) {}
    const int Code;
};
// The browser is gone: its end of the pipe closed, or its process ended.
class EDevToolsDisconnected : public EOleException {
public:
    explicit EDevToolsDisconnected(std::string message) : EOleException(std::move(message), "DevTools") {}
};
// No answer came within the time allowed.
class EDevToolsTimeout : public EOleException {
public:
    explicit EDevToolsTimeout(std::string message) : EOleException(std::move(message), "DevTools") {}
};

// The protocol's error code for a session that no longer exists.
constexpr int DevToolsSessionNotFound = -32001;

class TDevToolsPipe {
public:
    using TEventHandler = std::function<void(const nlohmann::json& event)>;

    // Takes both descriptors. 'peerRunning', when given, is asked while waiting, so that a
    // browser that died is noticed even when another process still holds its pipe end.
    TDevToolsPipe(TFileDescriptor toBrowser, TFileDescriptor fromBrowser,
                  std::function<bool()> peerRunning = {});
    TDevToolsPipe(const TDevToolsPipe&) = delete;
    TDevToolsPipe& operator=(const TDevToolsPipe&) = delete;

    // Receives every event (a message without an id) as it is read; it must not use the pipe.
    void SetEventHandler(TEventHandler handler) { FOnEvent = std::move(handler); }
    bool Connected() const { return FIsConnected; }

    // Sends a command and returns its id. Text that is not valid UTF-8 is sent with U+FFFD
    // in place of the bad bytes. Gives up when the browser has taken nothing for 'timeout';
    // what it sends meanwhile is read and kept.
    int Send(const std::string& method, const nlohmann::json& params, const std::string& sessionId,
             std::chrono::milliseconds timeout);

    // The first answer to arrive for one of 'ids' (result or error), as the whole message.
    // Raises EDevToolsTimeout or EDevToolsDisconnected.
    nlohmann::json WaitForAnswer(const std::vector<int>& ids, std::chrono::milliseconds timeout);
    // An answer that is no longer wanted is dropped when it comes.
    void Forget(int id);

    // Sends and waits: the command's result, or EDevToolsError with the browser's message.
    nlohmann::json Command(const std::string& method, const nlohmann::json& params,
                           const std::string& sessionId, std::chrono::milliseconds timeout);

    // Reads what the browser has sent so far without waiting, handing events on.
    void ReadPending();

private:
    bool ReadSome(int waitMs);
    bool HandleMessage(const char* begin, const char* end); // false for a message that is not JSON
    [[noreturn]] void Disconnect(const std::string& why);
    void ReportGarbled(); // raises EDevToolsError once for messages that were not JSON

    TFileDescriptor FToBrowser;
    TFileDescriptor FFromBrowser;
    std::function<bool()> FPeerRunning;
    TEventHandler FOnEvent;
    bool FIsConnected = true;
    int FNextId = 1;
    std::string FBuffer;                 // bytes read but not yet a whole message
    size_t FScanned = 0;                 // the bytes of Buffer known to hold no terminator
    bool FGarbled = false;               // a message that was not JSON, not yet reported
    std::map<int, std::string> FPending; // id -> method, for commands whose answer is wanted
    std::map<int, std::pair<uint64_t, nlohmann::json>> FAnswers; // answers read, not yet taken, by arrival
    uint64_t FArrivalCount = 0;
};

// The browser's message from an error answer: "Cannot navigate to invalid URL".
std::string DevToolsErrorMessage(const nlohmann::json& answer);

} // namespace halvix
