// One running instance per user: the first start takes the lock and listens, a later
// start passes its request and ends, the lock dies with its holder, and a later start
// that finds the running instance silent gives up in bounded time and says so.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/InstanceServer.h"
#include "app/SingleInstance.h"
#include "platform/core/Exception.h"
#include "platform/widgetset/headless/HeadlessScope.h"
#include "tests/support/core/TempDir.h"

namespace halvix {
namespace {

using namespace std::chrono_literals;

class SingleInstanceTest : public ::testing::Test {
protected:
    // Runs Ask on a thread of its own while this one runs the headless message loop,
    // as the running instance would; returns the error Ask raised, or "".
    std::string AskWhileServing(const TSingleInstance& later, int listener, const TInstanceRequest& request) {
        std::atomic<bool> done = false;
        std::string error;
        std::thread client([&] {
            try {
                later.Ask(request, 10s);
            } catch (const Exception& e) {
                error = e.what();
            }
            done = true;
        });
        while (!done) {
            FHeadless.WidgetSet.ProcessMessages();
            pollfd wait{listener, POLLIN, 0};
            poll(&wait, 1, 10);
        }
        client.join();
        FHeadless.WidgetSet.ProcessMessages(); // the request's action, posted
        return error;
    }

    testsupport::TTempDir FTemp;
    std::string FRoot = FTemp.Path(), FDir = FRoot + "/run";
    THeadlessScope FHeadless;
};

TEST_F(SingleInstanceTest, LaterStartsPassTheirRequests) {
    auto first = std::make_unique<TSingleInstance>(FDir);
    ASSERT_TRUE(first->Acquire());
    std::vector<TInstanceRequest> received;
    auto server = std::make_unique<TInstanceServer>(
        first->Handle(), [&](const TInstanceRequest& r) { received.push_back(r); });

    TSingleInstance second(FDir);
    EXPECT_FALSE(second.Acquire());
    std::vector<TInstanceRequest> sent = {{TInstanceAction::Show, ""},
                                          {TInstanceAction::Repeat, ""},
                                          {TInstanceAction::Menu, ""},
                                          {TInstanceAction::Search, "Northern Lights Publications"}};
    for (const TInstanceRequest& request : sent)
        EXPECT_EQ(AskWhileServing(second, first->Handle(), request), "");
    EXPECT_EQ(received, sent);

    server.reset();
    first.reset(); // the first ends: its socket file stays behind, stale
    TSingleInstance third(FDir);
    EXPECT_THROW(third.Ask({}, 100ms), Exception) << "nobody listens any more";
    EXPECT_TRUE(third.Acquire());
}

TEST_F(SingleInstanceTest, RefusesADirectoryOthersMayEnter) {
    ASSERT_EQ(mkdir(FDir.c_str(), 0755), 0);
    TSingleInstance instance(FDir);
    EXPECT_THROW(instance.Acquire(), Exception);
    std::filesystem::permissions(FDir, std::filesystem::perms::owner_all);
    EXPECT_TRUE(instance.Acquire());
}

// The running instance holds the lock but takes no request: stopped (SIGSTOP) or hung,
// so that connections wait in its queue; with the queue full, so that connecting itself
// would wait; or without its socket. A later start must give up and say why.
TEST_F(SingleInstanceTest, ALaterStartGivesUpOnASilentInstance) {
    enum TSilence { Stopped, QueueFull, NoSocket };
    for (TSilence silence : {Stopped, QueueFull, NoSocket}) {
        SCOPED_TRACE(silence);
        std::filesystem::remove_all(FDir);
        TSingleInstance running(FDir);
        ASSERT_TRUE(running.Acquire());
        std::vector<int> queued;
        if (silence == QueueFull) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::string path = FDir + "/instance.sock";
            std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
            for (;;) {
                int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
                if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                    EXPECT_EQ(errno, EAGAIN);
                    close(fd);
                    break;
                }
                queued.push_back(fd);
                ASSERT_LT(queued.size(), 1000u);
            }
        }
        if (silence == NoSocket) std::filesystem::remove(FDir + "/instance.sock");

        TSingleInstance later(FDir);
        try {
            later.Ask({TInstanceAction::Repeat, ""}, 200ms);
            ADD_FAILURE() << "the silent instance was taken to answer";
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), "The running Halvix (process " + std::to_string(getpid()) +
                                                 ") does not answer (waited 0.2 s)");
        }
        for (int fd : queued) close(fd);
    }
}

} // namespace
} // namespace halvix
