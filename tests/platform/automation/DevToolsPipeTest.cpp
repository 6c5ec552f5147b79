// The DevTools pipe against a scripted peer: the test writes the browser's side of the
// conversation into the pipes before the call, and reads what was sent afterwards.
#include "platform/automation/DevToolsPipe.h"

#include <fcntl.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

namespace halvix {
namespace {

using nlohmann::json;
constexpr std::chrono::milliseconds Long{10000};

// The browser's ends of the two pipes, and the TDevToolsPipe on the other ends.
struct TScriptedBrowser {
    TScriptedBrowser() {
        EXPECT_EQ(::pipe2(ToBrowser, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(FromBrowser, O_CLOEXEC), 0);
        ::fcntl(ToBrowser[0], F_SETFL, O_NONBLOCK);
        Pipe = std::make_unique<TDevToolsPipe>(TFileDescriptor(ToBrowser[1]), TFileDescriptor(FromBrowser[0]),
                                               [this] { return PeerAlive; });
        Pipe->SetEventHandler([this](const json& event) { Events.push_back(event.value("method", "")); });
    }
    ~TScriptedBrowser() {
        Pipe.reset();
        if (ToBrowser[0] >= 0) ::close(ToBrowser[0]);
        if (FromBrowser[1] >= 0) ::close(FromBrowser[1]);
    }

    // Messages from the browser, each followed by its zero byte.
    void BrowserSays(std::initializer_list<std::string> messages) {
        std::string bytes;
        for (const std::string& m : messages) bytes += m + '\0';
        ASSERT_EQ(::write(FromBrowser[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    // Everything sent to the browser so far.
    std::string Sent() {
        std::string bytes;
        char chunk[4096];
        ssize_t n;
        while ((n = ::read(ToBrowser[0], chunk, sizeof chunk)) > 0) bytes.append(chunk, size_t(n));
        return bytes;
    }

    int ToBrowser[2] = {-1, -1};
    int FromBrowser[2] = {-1, -1};
    bool PeerAlive = true;
    std::unique_ptr<TDevToolsPipe> Pipe;
    std::vector<std::string> Events;
};

TEST(DevToolsPipeTest, CommandTakesItsAnswerAndPassesEventsOn) {
    TScriptedBrowser browser;
    // An event, a stale answer and the answer, split over two writes.
    browser.BrowserSays({R"({"method":"Target.attachedToTarget","params":{}})", R"({"id":77,"result":{}})"});
    browser.BrowserSays({R"({"id":1,"result":{"targetId":"T1"},"sessionId":"S"})"});
    const json result = browser.Pipe->Command("Target.createTarget", {{"url", "about:blank"}}, "S", Long);
    EXPECT_EQ(result, json({{"targetId", "T1"}}));
    EXPECT_EQ(browser.Events, std::vector<std::string>{"Target.attachedToTarget"});
    EXPECT_EQ(
        browser.Sent(),
        std::string(
            R"({"id":1,"method":"Target.createTarget","params":{"url":"about:blank"},"sessionId":"S"})") +
            '\0');
}

TEST(DevToolsPipeTest, TextThatIsNotUtf8IsSentWithReplacementCharacters) {
    TScriptedBrowser browser;
    browser.Pipe->Send("Page.navigate",
                       {{"url", "http://x/?q=\xff\xfe"
                                "ok"}},
                       "", Long);
    const std::string sent = browser.Sent();
    EXPECT_NE(sent.find("q=\xEF\xBF\xBD\xEF\xBF\xBDok"), std::string::npos) << sent;
    EXPECT_FALSE(json::parse(sent.substr(0, sent.size() - 1), nullptr, false).is_discarded());
}

TEST(DevToolsPipeTest, ErrorAnswerRaisesTheBrowsersMessage) {
    TScriptedBrowser browser;
    browser.BrowserSays({R"({"id":1,"error":{"code":-32000,"message":"Cannot navigate to invalid URL"}})"});
    try {
        browser.Pipe->Command("Page.navigate", {{"url", ""}}, "S", Long);
        FAIL() << "no error";
    } catch (const EDevToolsError& e) {
        EXPECT_EQ(std::string(e.what()), "Page.navigate: Cannot navigate to invalid URL");
        EXPECT_EQ(e.Code, -32000);
    }
}

TEST(DevToolsPipeTest, WaitForAnswerTakesTheFirstOfSeveral) {
    TScriptedBrowser browser;
    const int slow = browser.Pipe->Send("Page.navigate", json::object(), "S", Long);
    const int quick = browser.Pipe->Send("Page.getNavigationHistory", json::object(), "S", Long);
    browser.BrowserSays({R"({"id":2,"result":{}})", R"({"id":1,"result":{}})"});
    EXPECT_EQ(browser.Pipe->WaitForAnswer({slow, quick}, Long)["id"], quick);
    browser.Pipe->Forget(slow); // its answer, already read or still to come, is dropped
    browser.BrowserSays({R"({"id":3,"result":{"late":false}})"});
    EXPECT_EQ(browser.Pipe->Command("Browser.getVersion", json::object(), "", Long), json({{"late", false}}));
}

TEST(DevToolsPipeTest, MissingAnswerIsATimeoutNamingTheCommand) {
    TScriptedBrowser browser;
    try {
        browser.Pipe->Command("Page.navigate", json::object(), "S", std::chrono::milliseconds(20));
        FAIL() << "no error";
    } catch (const EDevToolsTimeout& e) {
        EXPECT_EQ(std::string(e.what()), "The browser did not answer \"Page.navigate\" within 20 ms");
    }
    EXPECT_TRUE(browser.Pipe->Connected());
    browser.BrowserSays({R"({"id":1,"result":{"stale":true}})", R"({"id":2,"result":{}})"});
    EXPECT_EQ(browser.Pipe->Command("Browser.getVersion", json::object(), "", Long), json::object());
}

TEST(DevToolsPipeTest, BrowserThatWentAwayIsReported) {
    const struct {
        const char* Case;
        std::function<void(TScriptedBrowser&)> Leave;
        const char* Message;
    } cases[] = {
        {"closed its output",
         [](TScriptedBrowser& t) {
             ::close(t.FromBrowser[1]);
             t.FromBrowser[1] = -1;
         },
         "The browser closed its control pipe"},
        {"process ended", [](TScriptedBrowser& t) { t.PeerAlive = false; }, "The browser has ended"},
        // Writing then must not raise SIGPIPE, which would end the test program.
        {"closed its input",
         [](TScriptedBrowser& t) {
             ::close(t.ToBrowser[0]);
             t.ToBrowser[0] = -1;
         },
         "The browser closed its control pipe"},
    };
    for (const auto& c : cases) {
        TScriptedBrowser fresh;
        c.Leave(fresh);
        try {
            fresh.Pipe->Command("Browser.getVersion", json::object(), "", Long);
            ADD_FAILURE() << c.Case << ": no error";
        } catch (const EDevToolsDisconnected& e) {
            EXPECT_EQ(std::string(e.what()), c.Message) << c.Case;
        }
        EXPECT_FALSE(fresh.Pipe->Connected()) << c.Case;
        EXPECT_THROW(fresh.Pipe->Send("Browser.getVersion", json::object(), "", Long), EDevToolsDisconnected);
    }
}

TEST(DevToolsPipeTest, MessageThatIsNotJsonIsAnError) {
    TScriptedBrowser browser;
    browser.BrowserSays({"{\"id\":1,", R"({"id":1,"result":{}})"});
    EXPECT_THROW(browser.Pipe->Command("Browser.getVersion", json::object(), "", Long), EDevToolsError);
    EXPECT_EQ(browser.Pipe->WaitForAnswer({1}, Long)["id"], 1); // the stream goes on behind it
}

// One message from a blocking descriptor, without its zero byte.
std::string ReadMessage(int fd) {
    std::string text;
    char chunk[65536];
    ssize_t n;
    while (text.find('\0') == std::string::npos && (n = ::read(fd, chunk, sizeof chunk)) > 0)
        text.append(chunk, size_t(n));
    return text.substr(0, text.find('\0'));
}

void WriteAll(int fd, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return;
        done += size_t(n);
    }
}

// Messages of 2 MiB each way, far above what a pipe holds; the browser stand-in sends
// a large event before it reads the command, as a browser may, so that a side which
// only wrote while sending would wait for it for ever.
TEST(DevToolsPipeTest, LargeMessagesPassBothWays) {
    TScriptedBrowser browser;
    ::fcntl(browser.ToBrowser[0], F_SETFL, 0); // the stand-in reads blocking
    const std::string large(2 * 1024 * 1024, 'a');
    std::string received;
    std::thread peer([&] {
        WriteAll(browser.FromBrowser[1],
                 json({{"method", "Page.event"}, {"params", {{"data", large}}}}).dump() + '\0');
        received = ReadMessage(browser.ToBrowser[0]);
        WriteAll(browser.FromBrowser[1], json({{"id", 1}, {"result", {{"echo", large}}}}).dump() + '\0');
    });
    json result;
    try {
        result = browser.Pipe->Command("Page.navigate", {{"url", large}}, "S", Long);
    } catch (...) {
        ::close(browser.FromBrowser[1]); // lets the stand-in end before the error is reported
        browser.FromBrowser[1] = -1;
        peer.join();
        throw;
    }
    peer.join();
    EXPECT_EQ(result["echo"], large);
    EXPECT_EQ(json::parse(received)["params"]["url"], large);
    EXPECT_EQ(browser.Events, std::vector<std::string>{"Page.event"});
}

} // namespace
} // namespace halvix
