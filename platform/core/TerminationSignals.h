// TTerminationSignals: while it lives, SIGTERM, SIGINT and SIGHUP no longer end the process
// at once; each writes a byte on a pipe whose read end a message loop watches (Handle), so
// the program ends from its loop, as "Exit" would. The first signal also arms a deadline
// (EndDeadlineSeconds): should that ending not finish, SIGALRM's default action ends the
// process then. Later signals are absorbed, so a session that sends SIGHUP and then
// SIGTERM still gets its settings stored. Once the object goes, the loop has ended: the
// deadline is called off and the signals' previous actions come back. One instance at a
// time per process.
#pragma once

#include "platform/core/FileDescriptor.h"

namespace halvix {

class TTerminationSignals {
public:
    static constexpr unsigned EndDeadlineSeconds = 10;

    TTerminationSignals();
    ~TTerminationSignals();
    TTerminationSignals(const TTerminationSignals&) = delete;
    TTerminationSignals& operator=(const TTerminationSignals&) = delete;

    // The pipe's read end: readable once a signal has arrived.
    int Handle() const { return FReadEnd.Get(); }
    // Empties the pipe; true when at least one signal had arrived.
    bool TakeSignals();

private:
    TFileDescriptor FReadEnd;
    TFileDescriptor FWriteEnd;
};

} // namespace halvix
