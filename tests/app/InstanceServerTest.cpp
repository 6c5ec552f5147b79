// The running instance's socket read through the message loop: the listener's handler
// gives the loop back after a few connections, silent connections are closed at their
// deadline (the test's clock) or when newer ones need their place, and a request is
// answered whole, in pieces or amid silent clients.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "app/InstanceServer.h"
#include "app/SingleInstance.h"
#include "platform/widgetset/headless/HeadlessScope.h"
#include "tests/support/core/TempDir.h"

namespace halvix {
namespace {

class InstanceServerTest : public ::testing::Test {
protected:
    // The deadline is 1000 ms on the test's clock, with at most 16 connections open and 8 accepted
    // in one round. The counts in the tests below follow from these numbers.
    static constexpr TInstanceServer::TLimits Limits{1000, 16, 8};

    // Acquire has to come first, because the server is built on the handle that the instance then
    // holds. Each decoded request is appended to FReceived.
    InstanceServerTest() {
        FInstance = std::make_unique<TSingleInstance>(FRoot + "/run");
        EXPECT_TRUE(FInstance->Acquire());
        FServer = std::make_unique<TInstanceServer>(
            FInstance->Handle(), [this](const TInstanceRequest& r) { FReceived.push_back(r); }, Limits);
    }
    // The server goes before the instance whose handle it listens on, and both go while the
    // headless widgetset with its watches still exists.
    ~InstanceServerTest() override {
        for (int fd : FClients) close(fd);
        FServer.reset();
        FInstance.reset();
    }

    // A client connected (queued at the listener), that has sent Text.
    int Connect(const std::string& text = "") {
        // The copy includes the terminating zero, so the path of the temporary directory must
        // leave room for it in sun_path.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::string path = FRoot + "/run/instance.sock";
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        // Connecting succeeds as soon as the listener's queue has room, before the server accepts.
        // On a non-blocking socket a full queue makes connect fail instead of hanging the test,
        // which is why the tests pump between batches.
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0)
            << std::strerror(errno);
        Send(fd, text);
        FClients.push_back(fd);
        return fd;
    }
    // With MSG_NOSIGNAL a connection already closed by the server shows as a failed expectation
    // instead of ending the process by SIGPIPE.
    static void Send(int fd, const std::string& text) {
        if (text.empty()) return;
        EXPECT_EQ(send(fd, text.data(), text.size(), MSG_NOSIGNAL), ssize_t(text.size()));
    }
    // What the server sent before closing: its answer, "" for none, or "open" while the
    // connection stays open.
    static std::string Answer(int fd) {
        // Reads until the server's close or until nothing more is waiting. Bytes read from a
        // connection that is still open are dropped and "open" is returned, so an answer counts
        // only once the server has closed.
        std::string answer;
        char buffer[64];
        for (;;) {
            ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) {
                answer.append(buffer, std::size_t(n));
                continue;
            }
            if (n == 0) return answer;
            return errno == EAGAIN ? "open" : "reset";
        }
    }
    void Pump() { FHeadless.WidgetSet.ProcessMessages(); }

    // The order matters: FRoot is made from FTemp, and FHeadless is declared ahead of the server
    // so that it outlives it.
    testsupport::TTempDir FTemp;
    std::string FRoot = FTemp.Path();
    THeadlessScope FHeadless;
    std::unique_ptr<TSingleInstance> FInstance;
    std::unique_ptr<TInstanceServer> FServer;
    std::vector<TInstanceRequest> FReceived;
    std::vector<int> FClients;
};

TEST_F(InstanceServerTest, TheListenerGivesTheLoopBackAfterAFewConnections) {
    for (int i = 0; i < 12; ++i) Connect();
    // One poll runs the listener's handler once, which takes 8 of the 12 waiting connections. Pump
    // then takes the other 4, still below the limit of 16.
    ASSERT_TRUE(FHeadless.WidgetSet.Watches.PollOnce()); // the listener alone is watched yet
    EXPECT_EQ(FServer->OpenConnections(), std::size_t(Limits.AcceptsPerRound));
    Pump();
    EXPECT_EQ(FServer->OpenConnections(), 12u);
}

TEST_F(InstanceServerTest, SilentConnectionsCloseAtTheirDeadlineOrForNewerOnes) {
    std::vector<int> silent;
    for (int round = 0; round < 2; ++round) { // no more than the listener's queue holds at once
        for (int i = 0; i < 10; ++i) silent.push_back(Connect());
        Pump();
    }
    // Twenty connections for 16 places: the four oldest, clients 0 to 3, were closed without an
    // answer to make room.
    EXPECT_EQ(FServer->OpenConnections(), Limits.MaxClients);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Answer(silent[i]), i < 4 ? "" : "open") << "client " << i;

    // At 999 ms nothing has expired. The late connection then takes the place of a silent one, and
    // the last millisecond brings the others to their deadline, while its own runs until 1999 ms.
    FHeadless.WidgetSet.Watches.AdvanceClock(Limits.DeadlineMs - 1);
    EXPECT_EQ(FServer->OpenConnections(), Limits.MaxClients);
    int late = Connect();
    Pump();
    FHeadless.WidgetSet.Watches.AdvanceClock(1);
    EXPECT_EQ(FServer->OpenConnections(), 1u) << "only the connection accepted last waits still";
    for (int fd : silent) EXPECT_EQ(Answer(fd), "");
    EXPECT_EQ(Answer(late), "open");
    FHeadless.WidgetSet.Watches.AdvanceClock(Limits.DeadlineMs);
    EXPECT_EQ(Answer(late), "");
    // A closed connection must leave neither its timer nor its watch behind.
    EXPECT_EQ(FHeadless.WidgetSet.Watches.TimerCount(), 0u);
    EXPECT_EQ(FHeadless.WidgetSet.Watches.WatchCount(), 1u) << "the listener's";
    EXPECT_TRUE(FReceived.empty());
}

TEST_F(InstanceServerTest, ARequestAmidSilentClientsIsAnswered) {
    // Thirty silent clients fill all 16 places, so the asking one is served only because an older
    // one gives way.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 10; ++i) Connect();
        Pump();
    }
    int asking = Connect("search AltaVista\n");
    Pump();
    EXPECT_EQ(Answer(asking), "ok\n");
    ASSERT_EQ(FReceived.size(), 1u);
    EXPECT_EQ(FReceived[0], (TInstanceRequest{TInstanceAction::Search, "AltaVista"}));
}

TEST_F(InstanceServerTest, RequestsWholeInPiecesOrWrong) {
    // "sea", "rch Web" and "ster" with the newline arrive in separate sends; the server has to
    // keep the pieces until the newline completes "search Webster".
    int pieces = Connect("sea");
    Pump();
    EXPECT_EQ(Answer(pieces), "open");
    Send(pieces, "rch Web");
    Pump();
    Send(pieces, "ster\n");
    int wrong = Connect("reboot\n");
    // No newline within the permitted length: the connection is closed without an answer, unlike
    // the complete but unknown "reboot", which gets "error".
    int endless = Connect(std::string(MaxRequestLength, 'x'));
    int leaving = Connect("repe");
    // Closes only the sending side, so the server meets the end of input after "repe" while the
    // client can still read whether an answer came.
    shutdown(leaving, SHUT_WR);
    Pump();
    EXPECT_EQ(Answer(pieces), "ok\n");
    EXPECT_EQ(Answer(wrong), "error\n");
    EXPECT_EQ(Answer(endless), "");
    EXPECT_EQ(Answer(leaving), "");
    EXPECT_EQ(FReceived, (std::vector<TInstanceRequest>{{TInstanceAction::Search, "Webster"}}));
    EXPECT_EQ(FServer->OpenConnections(), 0u);
}

} // namespace
} // namespace halvix
