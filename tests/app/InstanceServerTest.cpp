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

namespace halvix {
namespace {

class InstanceServerTest : public ::testing::Test {
protected:
    static constexpr TInstanceServer::TLimits Limits{1000, 16, 8};

    InstanceServerTest() {
        char pattern[] = "/tmp/halvix-server-XXXXXX";
        Root = mkdtemp(pattern);
        Instance = std::make_unique<TSingleInstance>(Root + "/run");
        EXPECT_TRUE(Instance->Acquire());
        Server = std::make_unique<TInstanceServer>(
            Instance->Handle(), [this](const TInstanceRequest& r) { Received.push_back(r); }, Limits);
    }
    ~InstanceServerTest() override {
        for (int fd : Clients) close(fd);
        Server.reset();
        Instance.reset();
        std::filesystem::remove_all(Root);
    }

    // A client connected (queued at the listener), that has sent Text.
    int Connect(const std::string& Text = "") {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::string path = Root + "/run/instance.sock";
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0)
            << std::strerror(errno);
        Send(fd, Text);
        Clients.push_back(fd);
        return fd;
    }
    static void Send(int Fd, const std::string& Text) {
        if (Text.empty()) return;
        EXPECT_EQ(send(Fd, Text.data(), Text.size(), MSG_NOSIGNAL), ssize_t(Text.size()));
    }
    // What the server sent before closing: its answer, "" for none, or "open" while the
    // connection stays open.
    static std::string Answer(int Fd) {
        std::string answer;
        char buffer[64];
        for (;;) {
            ssize_t n = recv(Fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) {
                answer.append(buffer, std::size_t(n));
                continue;
            }
            if (n == 0) return answer;
            return errno == EAGAIN ? "open" : "reset";
        }
    }
    void Pump() { Headless.WidgetSet.ProcessMessages(); }

    std::string Root;
    THeadlessScope Headless;
    std::unique_ptr<TSingleInstance> Instance;
    std::unique_ptr<TInstanceServer> Server;
    std::vector<TInstanceRequest> Received;
    std::vector<int> Clients;
};

TEST_F(InstanceServerTest, TheListenerGivesTheLoopBackAfterAFewConnections) {
    for (int i = 0; i < 12; ++i) Connect();
    ASSERT_TRUE(Headless.WidgetSet.Watches.PollOnce()); // the listener alone is watched yet
    EXPECT_EQ(Server->OpenConnections(), std::size_t(Limits.AcceptsPerRound));
    Pump();
    EXPECT_EQ(Server->OpenConnections(), 12u);
}

TEST_F(InstanceServerTest, SilentConnectionsCloseAtTheirDeadlineOrForNewerOnes) {
    std::vector<int> silent;
    for (int round = 0; round < 2; ++round) { // no more than the listener's queue holds at once
        for (int i = 0; i < 10; ++i) silent.push_back(Connect());
        Pump();
    }
    EXPECT_EQ(Server->OpenConnections(), Limits.MaxClients);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Answer(silent[i]), i < 4 ? "" : "open") << "client " << i;

    Headless.WidgetSet.Watches.AdvanceClock(Limits.DeadlineMs - 1);
    EXPECT_EQ(Server->OpenConnections(), Limits.MaxClients);
    int late = Connect();
    Pump();
    Headless.WidgetSet.Watches.AdvanceClock(1);
    EXPECT_EQ(Server->OpenConnections(), 1u) << "only the connection accepted last waits still";
    for (int fd : silent) EXPECT_EQ(Answer(fd), "");
    EXPECT_EQ(Answer(late), "open");
    Headless.WidgetSet.Watches.AdvanceClock(Limits.DeadlineMs);
    EXPECT_EQ(Answer(late), "");
    EXPECT_EQ(Headless.WidgetSet.Watches.TimerCount(), 0u);
    EXPECT_EQ(Headless.WidgetSet.Watches.WatchCount(), 1u) << "the listener's";
    EXPECT_TRUE(Received.empty());
}

TEST_F(InstanceServerTest, ARequestAmidSilentClientsIsAnswered) {
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 10; ++i) Connect();
        Pump();
    }
    int asking = Connect("search AltaVista\n");
    Pump();
    EXPECT_EQ(Answer(asking), "ok\n");
    ASSERT_EQ(Received.size(), 1u);
    EXPECT_EQ(Received[0], (TInstanceRequest{TInstanceAction::Search, "AltaVista"}));
}

TEST_F(InstanceServerTest, RequestsWholeInPiecesOrWrong) {
    int pieces = Connect("sea");
    Pump();
    EXPECT_EQ(Answer(pieces), "open");
    Send(pieces, "rch Web");
    Pump();
    Send(pieces, "ster\n");
    int wrong = Connect("reboot\n");
    int endless = Connect(std::string(MaxRequestLength, 'x'));
    int leaving = Connect("repe");
    shutdown(leaving, SHUT_WR);
    Pump();
    EXPECT_EQ(Answer(pieces), "ok\n");
    EXPECT_EQ(Answer(wrong), "error\n");
    EXPECT_EQ(Answer(endless), "");
    EXPECT_EQ(Answer(leaving), "");
    EXPECT_EQ(Received, (std::vector<TInstanceRequest>{{TInstanceAction::Search, "Webster"}}));
    EXPECT_EQ(Server->OpenConnections(), 0u);
}

} // namespace
} // namespace halvix
