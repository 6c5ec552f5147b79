// The recording test server and the objects it makes.
#include "platform/automation/RecordingServer.h"

#include <map>
#include <strings.h>

#include "platform/automation/AddressRules.h"
#include "platform/automation/AutoObject.h"

namespace halvix {

// Plays an automation server for tests and logs what is done to it. The factory makes objects
// whose members are defined from a list, and their handlers pass through Record, which settles the
// failure, logs the access and only then throws. The server, its factories and its objects share
// one state, so the log covers all the objects and outlives the server while a factory or object
// remains. No lock guards that state.
struct TRecordingServer::TState {
    std::vector<TRecordedMember> Members;
    std::vector<TRecordedCall> Calls;
    int Created = 0;
    int CreationFailures = 0;
    std::string CreationMessage;
    struct TFailure {
        std::string Member, Message;
        // A positive count falls by one per failed access, zero means used up, and a negative
        // count never runs out.
        int Count;
    };
    std::vector<TFailure> Failures;
    bool CheckAddresses = false;

    // The message to fail this access with, or empty; counts the failure down.
    std::string TakeFailure(const std::string& member) {
        // Entries are tried in the order they were added and only the first live match is used.
        // Two entries for one member with count 1 fail its first access with the first message and
        // its second access with the second.
        for (auto& failure : Failures) {
            if (strcasecmp(failure.Member.c_str(), member.c_str()) != 0 || failure.Count == 0) continue;
            if (failure.Count > 0) --failure.Count;
            return failure.Message;
        }
        return {};
    }
};

namespace {

class TRecordingObject : public TAutoObject {
public:
    TRecordingObject(std::shared_ptr<TRecordingServer::TState> state, int number)
        : FState(std::move(state)), FNumber(number) {
        for (const TRecordedMember& member : FState->Members) {
            // The handlers hold their own copy of the name, so the log and FValues use the list's
            // spelling however the caller wrote it.
            const std::string name = member.Name;
            if (member.IsMethod) {
                DefineMethod(name, member.ArgumentCount, [this, name](const std::vector<Variant>& args) {
                    Record("call", name, args, AddressRefusal(name, args));
                    return Variant();
                });
            } else {
                DefineProperty(
                    name,
                    [this, name] {
                        Record("get", name, {});
                        return FValues[name];
                    },
                    [this, name](const Variant& value) {
                        // Record throws when the access is to fail, so a failed write is logged
                        // but leaves the old value in place.
                        Record("put", name, {value});
                        FValues[name] = value;
                    });
            }
        }
    }

private:
    // The browser servers' refusal of a Navigate address, when the server checks them.
    std::string AddressRefusal(const std::string& member, const std::vector<Variant>& args) {
        if (!FState->CheckAddresses || strcasecmp(member.c_str(), "Navigate") != 0 || args.empty()) return {};
        try {
            // An exception of a type other than EOleException leaves here before Record runs, and
            // the call is then not logged.
            CheckAddressScheme(args[0].AsString(), "TRecordingServer");
        } catch (const EOleException& e) { // recorded, then raised again by Record
            return e.Message();
        }
        return {};
    }

    void Record(const std::string& action, const std::string& member, const std::vector<Variant>& args,
                std::string refusal = {}) {
        // A refused address does not use up a planned failure: with one planned for Navigate, the
        // count is still 1 for the next call.
        std::string failure = refusal.empty() ? FState->TakeFailure(member) : std::move(refusal);
        // Logged before the throw, so failed accesses show in the log too; the message has been
        // moved into the entry and is read back from there.
        FState->Calls.push_back({FNumber, action, member, args, std::move(failure)});
        if (!FState->Calls.back().Failure.empty())
            throw EOleException(FState->Calls.back().Failure, "TRecordingServer");
    }

    std::shared_ptr<TRecordingServer::TState> FState;
    int FNumber;
    std::map<std::string, Variant> FValues; // property values; unwritten ones read as Empty
};

} // namespace

std::vector<TRecordedMember> TRecordingServer::BrowserMembers() {
    return {{"StatusBar"}, {"FullScreen"}, {"Visible"}, {"Navigate", true, 1}};
}

TRecordingServer::TRecordingServer(std::vector<TRecordedMember> members)
    : FState(std::make_shared<TState>()) {
    FState->Members = std::move(members);
}

TOleFactory TRecordingServer::Factory() {
    // Captures the shared state rather than the server, so the factory still works after the
    // server is gone.
    return [state = FState]() -> IDispatchRef {
        if (state->CreationFailures > 0) {
            --state->CreationFailures;
            // A failed creation is logged as object 0 and takes no number: after one failure the
            // next object is still #1.
            state->Calls.push_back({0, "create", {}, {}, state->CreationMessage});
            throw EOleSysError(state->CreationMessage, CO_E_SERVER_EXEC_FAILURE);
        }
        const int number = ++state->Created;
        state->Calls.push_back({number, "create", {}, {}, {}});
        return std::make_shared<TRecordingObject>(state, number);
    };
}

void TRecordingServer::FailCreations(int count, std::string message) {
    // Replaces what is left of an earlier call instead of adding to it; a count of zero or less
    // lets creations succeed.
    FState->CreationFailures = count;
    FState->CreationMessage = std::move(message);
}

void TRecordingServer::CheckAddresses(bool on) { FState->CheckAddresses = on; }

void TRecordingServer::FailMember(std::string member, std::string message, int count) {
    FState->Failures.push_back({std::move(member), std::move(message), count});
}

std::vector<TRecordedCall> TRecordingServer::Calls() const { return FState->Calls; }

// Empties the log only. Planned failures stay, and numbering goes on: after two objects the next
// is #3.
void TRecordingServer::Clear() { FState->Calls.clear(); }

int TRecordingServer::ObjectsCreated() const { return FState->Created; }

std::string TRecordingServer::Dump() const {
    std::string out;
    for (const TRecordedCall& call : FState->Calls) {
        if (call.Action == "create") {
            // Object 0 marks a failed creation, which prints as "create failed: " and the message,
            // without a number.
            out += call.Object ? "create #" + std::to_string(call.Object) : std::string("create");
        } else {
            out += "#" + std::to_string(call.Object) + " " + call.Action + " " + call.Member;
            if (call.Action == "put") {
                // The property handler logs a write with exactly one argument, so at(0) finds the
                // value.
                out += " " + VarDump(call.Arguments.at(0));
            } else if (call.Action == "call") {
                out += "(";
                for (size_t i = 0; i < call.Arguments.size(); ++i)
                    out += (i ? ", " : "") + VarDump(call.Arguments[i]);
                out += ")";
            }
        }
        if (!call.Failure.empty()) out += " failed: " + call.Failure;
        out += "\n";
    }
    return out;
}

} // namespace halvix
