// TCallQueue: runs calls to another process (the browser) one after the other on a thread
// of its own, so that the event loop never waits for that process. Queue returns at once.
// A call that fails has its error reported once from the event loop, and the calls queued
// behind it (the rest of the same request) are dropped rather than failing in turn.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/EventLoop.h"
#include "platform/core/FileDescriptor.h"

namespace halvix {

class TCallQueue {
public:
    // Only the loop's thread may make, use and destroy the queue.
    explicit TCallQueue(TEventLoop& loop);
    // Stops: calls not begun are dropped and the one running is waited for (a call that
    // waits on the other process should learn of the end from its owner and give up).
    ~TCallQueue();
    TCallQueue(const TCallQueue&) = delete;
    TCallQueue& operator=(const TCallQueue&) = delete;

    void Queue(std::function<void()> call);
    // No call queued or running, and every failure handed to the loop.
    bool Idle();

private:
    void Work();
    void Deliver(); // from the loop: reports the failures of calls

    TEventLoop& FLoop;
    std::mutex FLock;
    std::condition_variable FWake;
    std::deque<std::function<void()>> FCalls;
    std::vector<std::exception_ptr> FFailures;
    bool FRunning = false;
    bool FStopRequested = false;
    TFileDescriptor FSignal[2]; // the worker writes a byte to [1] when a call failed
    std::unique_ptr<TLoopWatch> FWatch;
    std::thread FWorker;
};

} // namespace halvix
