/*
 * Keeps descriptor watches and timers in two maps, with ids from one counter, and gives the caller
 * a TEntry whose destruction removes the map entry through End. PollOnce and AdvanceClock run the
 * callbacks through Application->Dispatch, so Application must exist by then. Entries hold only a
 * weak pointer to FSelf, which expires with the set.
 */
#include "platform/widgetset/headless/HeadlessLoopWatches.h"

#include <poll.h>

#include <algorithm>
#include <vector>

#include "platform/forms/Application.h"

namespace halvix {

class THeadlessLoopWatches::TEntry : public TLoopWatch {
public:
    TEntry(std::weak_ptr<THeadlessLoopWatches*> owner, int id) : FOwner(std::move(owner)), FId(id) {}
    ~TEntry() override {
        if (auto owner = FOwner.lock()) (*owner)->End(FId);
    }

private:
    std::weak_ptr<THeadlessLoopWatches*> FOwner;
    int FId;
};

THeadlessLoopWatches::THeadlessLoopWatches() : FSelf(std::make_shared<THeadlessLoopWatches*>(this)) {}

THeadlessLoopWatches::~THeadlessLoopWatches() = default;

std::unique_ptr<TLoopWatch> THeadlessLoopWatches::WatchReadable(int fd, std::function<void()> ready) {
    int id = FNextId++;
    FReadable[id] = {fd, std::make_shared<std::function<void()>>(std::move(ready))};
    return std::make_unique<TEntry>(FSelf, id);
}

std::unique_ptr<TLoopWatch> THeadlessLoopWatches::StartTimer(int milliseconds, std::function<void()> task) {
    int id = FNextId++;
    // A negative delay counts as 0. Even then the task waits for the next AdvanceClock, for which
    // a step of 0 is enough.
    FTimers[id] = {FClock + std::max(milliseconds, 0),
                   std::make_shared<std::function<void()>>(std::move(task))};
    return std::make_unique<TEntry>(FSelf, id);
}

void THeadlessLoopWatches::End(int id) {
    // An id is in one map at most, and erasing an absent one does nothing, so ending a timer that
    // has already fired is harmless.
    FReadable.erase(id);
    FTimers.erase(id);
}

// A callback may end any watch, its own included: each runs from a copy of its function,
// and only while its watch still exists.
bool THeadlessLoopWatches::PollOnce() {
    // ids[i] belongs to fds[i]. The loop below walks these copies, so callbacks may add or end
    // watches meanwhile.
    std::vector<int> ids;
    std::vector<pollfd> fds;
    for (const auto& [id, watch] : FReadable) {
        ids.push_back(id);
        fds.push_back({watch.Fd, POLLIN, 0});
    }
    if (fds.empty() || poll(fds.data(), fds.size(), 0) <= 0) return false;
    bool ran = false;
    for (std::size_t i = 0; i < fds.size(); ++i) {
        // Any event counts, not only POLLIN: poll also reports hang-ups and errors, and the
        // callback has to learn of them.
        if (fds[i].revents == 0) continue;
        auto it = FReadable.find(ids[i]);
        if (it == FReadable.end()) continue;
        auto ready = it->second.Ready;
        Application->Dispatch(nullptr, *ready);
        ran = true;
    }
    return ran;
}

void THeadlessLoopWatches::AdvanceClock(int milliseconds) {
    // With the clock at 100 and timers due at 130 and 150, a step of 40 gives 140: the first runs
    // while Now() is 130, the second stays. A 5 ms timer started by the first is due at 135 and
    // runs in the same call.
    std::int64_t until = FClock + milliseconds;
    for (;;) {
        auto next = FTimers.end();
        // The strict comparison lets the lower id, the timer started earlier, win when two are due
        // together.
        for (auto it = FTimers.begin(); it != FTimers.end(); ++it)
            if (it->second.Due <= until && (next == FTimers.end() || it->second.Due < next->second.Due))
                next = it;
        if (next == FTimers.end()) break;
        FClock = std::max(FClock, next->second.Due);
        auto task = next->second.Task;
        // Removed before its task runs, so a timer fires once and the search cannot find it again.
        FTimers.erase(next);
        Application->Dispatch(nullptr, *task);
    }
    FClock = until;
}

} // namespace halvix
