// The running instance's socket on Qt's real message loop: while a local client floods it
// with silent connections, the loop still runs its other work, a later start's request
// is taken, and a silent connection is closed once its deadline has passed.
#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <thread>

#include "app/InstanceServer.h"
#include "app/SingleInstance.h"
#include "tests/support/core/TempDir.h"
#include "tests/support/qt/QtScope.h"

namespace halvix {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Runs the message loop until Done holds; false when it did not within the bound
// (which only a fault reaches).
// A ticking timer wakes the loop, since other threads change what Done looks at.
bool LoopUntil(const std::function<bool()>& done, std::chrono::seconds bound = 10s) {
    auto giveUp = Clock::now() + bound;
    QTimer tick;
    tick.start(20);
    while (!done()) {
        if (Clock::now() > giveUp) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

int ConnectTo(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    close(fd);
    return -1;
}

class InstanceServerQt : public ::testing::Test {
protected:
    InstanceServerQt() { EXPECT_TRUE(FInstance.Acquire()); }
    testsupport::TTempDir FTemp;
    std::string FRoot = FTemp.Path();
    TSingleInstance FInstance{FRoot + "/run"};
    TQtScope FScope;
};

TEST_F(InstanceServerQt, AFloodOfSilentClientsHoldsNothingUp) {
    std::vector<TInstanceRequest> received;
    TInstanceServer server(FInstance.Handle(), [&](const TInstanceRequest& r) { received.push_back(r); },
                           {300, 16, 8});

    // Connects without a word, again and again, keeping the newest 64 open, until told to
    // stop or ten seconds have passed.
    std::atomic<bool> stop = false, flooding = false, gaveUp = false;
    std::thread flood([&] {
        std::deque<int> open;
        auto giveUp = Clock::now() + 10s;
        while (!stop) {
            if (Clock::now() > giveUp) {
                gaveUp = true;
                break;
            }
            int fd = ConnectTo(FRoot + "/run/instance.sock");
            if (fd >= 0) open.push_back(fd);
            if (open.size() > 64) close(open.front()), open.pop_front();
            flooding = true;
        }
        for (int fd : open) close(fd);
    });
    while (!flooding) std::this_thread::yield();

    bool posted = false;
    FScope.WidgetSet.Post([&] { posted = true; });
    EXPECT_TRUE(LoopUntil([&] { return posted; })) << "the loop never ran its posted task";
    EXPECT_FALSE(gaveUp) << "the posted task ran only once the flood had ended";

    std::atomic<bool> asked = false;
    std::string error;
    std::thread later([&] {
        try {
            TSingleInstance(FRoot + "/run").Ask({TInstanceAction::Search, "AltaVista"}, 5s);
        } catch (const Exception& e) {
            error = e.what();
        }
        asked = true;
    });
    EXPECT_TRUE(LoopUntil([&] { return asked && !received.empty(); }));
    later.join();
    EXPECT_FALSE(gaveUp) << "the request was taken only once the flood had ended";
    stop = true;
    flood.join();
    EXPECT_EQ(error, "");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (TInstanceRequest{TInstanceAction::Search, "AltaVista"}));

    // One more silent client, once the flood's last connections have left the queue: the
    // server closes it at its deadline.
    int silent = -1;
    ASSERT_TRUE(LoopUntil([&] { return (silent = ConnectTo(FRoot + "/run/instance.sock")) >= 0; }));
    auto closed = [&] {
        char byte;
        return recv(silent, &byte, 1, MSG_DONTWAIT) == 0;
    };
    EXPECT_TRUE(LoopUntil(closed)) << "the silent connection stayed open";
    close(silent);
    EXPECT_TRUE(LoopUntil([&] { return server.OpenConnections() == 0; }));
}

} // namespace
} // namespace halvix
