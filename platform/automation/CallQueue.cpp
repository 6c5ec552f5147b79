// The worker thread of a call queue and the hand-over of failures to the event loop.
#include "platform/automation/CallQueue.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/automation/OleError.h"

namespace halvix {

TCallQueue::TCallQueue(TEventLoop& loop) : Loop(loop) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw EOleException(
            std::string("Cannot make a pipe for the browser's calls: ") + std::strerror(errno), "Chromium");
    Signal[0].Reset(fds[0]);
    Signal[1].Reset(fds[1]);
    Watch = Loop.WatchReadable(Signal[0].Get(), [this] { Deliver(); });
    // Signals stay with the loop's thread, where the program handles them.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    Worker = std::thread([this] { Work(); });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

TCallQueue::~TCallQueue() {
    {
        std::lock_guard<std::mutex> hold(Lock);
        StopRequested = true;
        Calls.clear();
    }
    Wake.notify_one();
    Worker.join();
    Watch.reset();
}

void TCallQueue::Queue(std::function<void()> call) {
    {
        std::lock_guard<std::mutex> hold(Lock);
        Calls.push_back(std::move(call));
    }
    Wake.notify_one();
}

bool TCallQueue::Idle() {
    std::lock_guard<std::mutex> hold(Lock);
    return Calls.empty() && !Running && Failures.empty();
}

void TCallQueue::Work() {
    std::unique_lock<std::mutex> hold(Lock);
    for (;;) {
        Wake.wait(hold, [this] { return StopRequested || !Calls.empty(); });
        if (StopRequested) return;
        auto call = std::move(Calls.front());
        Calls.pop_front();
        Running = true;
        hold.unlock();
        std::exception_ptr failure;
        try {
            call();
        } catch (...) {
            failure = std::current_exception();
        }
        hold.lock();
        Running = false;
        if (failure && !StopRequested) {
            Calls.clear(); // the rest of the request that failed
            Failures.push_back(failure);
            const char byte = 1;
            [[maybe_unused]] const ssize_t n =
                ::write(Signal[1].Get(), &byte, 1); // a full pipe has woken the loop already
        }
    }
}

void TCallQueue::Deliver() {
    char bytes[64];
    while (::read(Signal[0].Get(), bytes, sizeof bytes) > 0) {
    }
    std::vector<std::exception_ptr> failures;
    {
        std::lock_guard<std::mutex> hold(Lock);
        failures.swap(Failures);
    }
    for (auto& failure : failures) Loop.ReportError(failure);
}

} // namespace halvix
