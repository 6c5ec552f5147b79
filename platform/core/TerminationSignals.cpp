#include "platform/core/TerminationSignals.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

#include "platform/core/Exception.h"

namespace halvix {

namespace {

constexpr int Caught[] = {SIGTERM, SIGINT, SIGHUP};

// Shared with the handler, which may use only async-signal-safe calls: the number of
// the instance's write end, -1 when there is none.
volatile sig_atomic_t HandlerWriteEnd = -1;
volatile sig_atomic_t Received = 0;
struct sigaction Previous[std::size(Caught)];

void OnSignal(int) {
    const int saved = errno;
    if (Received == 0) {
        Received = 1;
        ::alarm(TTerminationSignals::EndDeadlineSeconds);
    }
    const char byte = 1;
    // A full pipe already says that a signal is waiting.
    [[maybe_unused]] ssize_t written = ::write(HandlerWriteEnd, &byte, 1);
    errno = saved;
}

} // namespace

TTerminationSignals::TTerminationSignals() {
    if (HandlerWriteEnd != -1) throw Exception("Termination signals are caught already");
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw Exception(std::string("Cannot watch termination signals: ") + std::strerror(errno));
    FReadEnd.Reset(fds[0]);
    FWriteEnd.Reset(fds[1]);
    HandlerWriteEnd = fds[1];
    Received = 0;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int sig : Caught) sigaddset(&action.sa_mask, sig);
    for (std::size_t i = 0; i < std::size(Caught); ++i) ::sigaction(Caught[i], &action, &Previous[i]);
}

TTerminationSignals::~TTerminationSignals() {
    if (Received) ::alarm(0);
    for (std::size_t i = 0; i < std::size(Caught); ++i) ::sigaction(Caught[i], &Previous[i], nullptr);
    HandlerWriteEnd = -1; // before the pipe closes with the members
}

bool TTerminationSignals::TakeSignals() {
    char bytes[64];
    bool any = false;
    while (::read(FReadEnd.Get(), bytes, sizeof bytes) > 0) any = true;
    return any;
}

} // namespace halvix
