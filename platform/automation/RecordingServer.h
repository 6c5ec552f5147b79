// TRecordingServer: an automation server for tests. Its objects offer the browser's
// interface (properties StatusBar, FullScreen, Visible; method Navigate with one
// argument) or members of the test's choice, and record every creation, property
// write, property read and call with its arguments. It can be told to fail the next
// creations or the calls of a member.
//
//     TRecordingServer server;
//     TScopedOleServer use(BrowserClassName, server.Factory());
//     ... run the code under test ...
//     EXPECT_EQ(server.Dump(), "create #1\n#1 put Visible True\n#1 call Navigate(\"http://x\")\n");
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/automation/OleServers.h"

namespace halvix {

struct TRecordedMember {
    std::string Name;
    bool IsMethod = false;
    int ArgumentCount = 0; // methods only; -1 any
};

struct TRecordedCall {
    int Object = 0;     // 1 for the first object created, 0 for a failed creation
    std::string Action; // "create", "put", "get" or "call"
    std::string Member;
    std::vector<Variant> Arguments;
    std::string Failure; // the error raised, if any
};

class TRecordingServer {
public:
    // The browser's members: StatusBar, FullScreen, Visible, Navigate(address).
    static std::vector<TRecordedMember> BrowserMembers();

    explicit TRecordingServer(std::vector<TRecordedMember> members = BrowserMembers());

    // A factory for the server table; objects it makes record into this server.
    TOleFactory Factory();

    // The next 'count' creations raise EOleSysError with 'message'.
    void FailCreations(int count, std::string message = "Server execution failed");
    // Navigate refuses the addresses that the browser servers refuse (AddressRules.h),
    // recording the call as failed; off by default, so that the calls a program makes are
    // recorded whatever they hold.
    void CheckAddresses(bool on = true);
    // Calls, reads and writes of 'member' raise EOleException with 'message'; 'count'
    // of them, or all from now on with -1.
    void FailMember(std::string member, std::string message, int count = -1);

    std::vector<TRecordedCall> Calls() const;
    // One line per record: "create #1", "#1 put Visible True", "#1 call Navigate(\"x\")",
    // a failure as " failed: <message>" at the end of its line.
    std::string Dump() const;
    void Clear();
    int ObjectsCreated() const;

    struct TState; // shared with the objects it made

private:
    std::shared_ptr<TState> FState;
};

} // namespace halvix
