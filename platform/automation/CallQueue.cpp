// The worker thread of a call queue and the hand-over of failures to the event loop.
#include "platform/automation/CallQueue.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/automation/OleError.h"

namespace halvix {

// Runs queued calls in order on one worker thread and carries their failures back to the loop's
// thread. One mutex guards the calls, the failures and both flags, and the condition variable
// wakes the worker for a new call or for the end. A failure is stored under the mutex and a byte
// written to a pipe the loop watches, which makes the loop collect and report it.
TCallQueue::TCallQueue(TEventLoop& loop) : FLoop(loop) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw EOleException(
            std::string("Cannot make a pipe for the browser's calls: ") + std::strerror(errno), "Chromium");
    FSignal[0].Reset(fds[0]);
    FSignal[1].Reset(fds[1]);
    FWatch = FLoop.WatchReadable(FSignal[0].Get(), [this] { Deliver(); });
    // Signals stay with the loop's thread, where the program handles them.
    sigset_t all, previous;
    sigfillset(&all);
    // A new thread inherits the mask of its creator, so the signals are blocked just around the
    // start and the old mask is put back afterwards.
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    FWorker = std::thread([this] { Work(); });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

TCallQueue::~TCallQueue() {
    {
        std::lock_guard<std::mutex> hold(FLock);
        FStopRequested = true;
        FCalls.clear();
    }
    FWake.notify_one();
    // The lock must be free by now: the worker takes it again after its call and before it sees
    // the stop request.
    FWorker.join();
    FWatch.reset();
}

void TCallQueue::Queue(std::function<void()> call) {
    {
        std::lock_guard<std::mutex> hold(FLock);
        FCalls.push_back(std::move(call));
    }
    FWake.notify_one();
}

bool TCallQueue::Idle() {
    std::lock_guard<std::mutex> hold(FLock);
    return FCalls.empty() && !FRunning && FFailures.empty();
}

void TCallQueue::Work() {
    std::unique_lock<std::mutex> hold(FLock);
    for (;;) {
        FWake.wait(hold, [this] { return FStopRequested || !FCalls.empty(); });
        if (FStopRequested) return;
        auto call = std::move(FCalls.front());
        FCalls.pop_front();
        // Set under the same lock that removed the call, so Idle cannot find an empty queue while
        // the call is about to run.
        FRunning = true;
        hold.unlock();
        std::exception_ptr failure;
        try {
            call();
        } catch (...) {
            failure = std::current_exception();
        }
        hold.lock();
        FRunning = false;
        if (failure && !FStopRequested) {
            FCalls.clear(); // the rest of the request that failed
            FFailures.push_back(failure);
            const char byte = 1;
            [[maybe_unused]] const ssize_t n =
                ::write(FSignal[1].Get(), &byte, 1); // a full pipe has woken the loop already
        }
    }
}

void TCallQueue::Deliver() {
    char bytes[64];
    // The pipe is emptied before the failures are taken. A failure arriving in between is taken
    // now and its byte merely causes one empty round; the other way round, its byte could be eaten
    // and the failure left waiting.
    while (::read(FSignal[0].Get(), bytes, sizeof bytes) > 0) {
    }
    std::vector<std::exception_ptr> failures;
    {
        std::lock_guard<std::mutex> hold(FLock);
        failures.swap(FFailures);
    }
    // Reported without the lock, so an error handler may queue new calls.
    for (auto& failure : failures) FLoop.ReportError(failure);
}

} // namespace halvix
