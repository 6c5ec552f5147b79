// The Chromium server where an event loop runs (the headless widgetset's): the calls of a
// search return at once, the browser is started and spoken to away from the loop, and a
// failure arrives afterwards as one reported error. Against stand-in browsers (shell
// scripts) and, where one is installed, a real headless Chromium-family browser.
#include "platform/automation/ChromiumBrowser.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <sys/stat.h>
#include <thread>

#include <gtest/gtest.h>

#include "platform/automation/BrowserChoice.h"
#include "platform/widgetset/headless/HeadlessScope.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/core/TempDir.h"

namespace halvix {
namespace {

// The launcher's order of calls for one search.
void Search(const Variant& browser, const std::string& address) {
    browser.Set("StatusBar", true);
    browser.Set("FullScreen", false);
    browser.Set("Visible", true);
    browser.Call("Navigate", {address});
}

pid_t ReadPid(const std::string& file) {
    pid_t pid = -1;
    std::ifstream(file) >> pid;
    return pid;
}

class ChromiumLoopTest : public ::testing::Test {
protected:
    std::shared_ptr<TChromiumBrowser> Start(const std::string& body) {
        const std::string program = FTemp.File("browser");
        std::ofstream(program) << "#!/bin/sh\necho $$ > '" << FTemp.File("pid") << "'\n" << body << "\n";
        ::chmod(program.c_str(), 0700);
        TChromiumOptions options;
        options.Executable = program;
        options.ProfileDirectory = FTemp.File("profile");
        options.StartTimeout = std::chrono::milliseconds(300);
        options.CommandTimeout = std::chrono::milliseconds(300);
        return std::make_shared<TChromiumBrowser>(options);
    }

    // Runs the loop until the object has no call left and its errors are reported
    // (bounded: a hang fails the test instead of holding it).
    bool RunLoopUntilIdle(TChromiumBrowser& chromium) {
        for (int round = 0; round < 5000; ++round) {
            FScope.WidgetSet.ProcessMessages();
            if (chromium.Idle()) {
                FScope.WidgetSet.ProcessMessages();
                return true;
            }
            ::poll(nullptr, 0, 2);
        }
        return false;
    }

    testsupport::TTempDir FTemp;
    THeadlessScope FScope;
};

TEST_F(ChromiumLoopTest, SilentBrowserIsReportedOnceFromTheLoopAndEnded) {
    auto chromium = Start("exec sleep 600");
    const Variant browser{IDispatchRef(chromium)};
    Search(browser, "http://127.0.0.1/?q=first");
    EXPECT_TRUE(FScope.Reported.empty()) << "the calls returned before the browser was asked";
    ASSERT_TRUE(RunLoopUntilIdle(*chromium));
    const std::string expected =
        "The browser did not answer \"Browser.getVersion\" within 300 ms and has been ended (" +
        FTemp.File("browser") + "; its messages are in " + FTemp.File("profile.log") + ")";
    ASSERT_EQ(FScope.Reported, std::vector<std::string>{expected})
        << "the rest of the search is dropped, not reported";
    const pid_t first = ReadPid(FTemp.File("pid"));
    EXPECT_EQ(chromium->BrowserProcessId(), -1);
    EXPECT_NE(::kill(first, 0), 0) << "the silent browser is still there";
    EXPECT_TRUE(browser.Get("Visible").AsBoolean()) << "the object keeps the state asked for";

    // The next search starts a new browser, and reports once more.
    Search(browser, "http://127.0.0.1/?q=second");
    ASSERT_TRUE(RunLoopUntilIdle(*chromium));
    EXPECT_EQ(FScope.Reported, (std::vector<std::string>{expected, expected}));
    EXPECT_NE(ReadPid(FTemp.File("pid")), first);
}

TEST_F(ChromiumLoopTest, BrowserThatEndsAtOnceIsReportedWithItsExitStatus) {
    auto chromium = Start("exit 3");
    const Variant browser{IDispatchRef(chromium)};
    Search(browser, "http://127.0.0.1/");
    ASSERT_TRUE(RunLoopUntilIdle(*chromium));
    EXPECT_EQ(FScope.Reported,
              std::vector<std::string>{"The browser \"" + FTemp.File("browser") +
                                       "\" did not start (The browser closed its control pipe, exit "
                                       "status 3); its messages are in " +
                                       FTemp.File("profile.log")});
}

// Ending the object while a call waits on a silent browser neither hangs nor reports, and
// leaves no browser behind.
TEST_F(ChromiumLoopTest, ObjectEndedWhileWaitingEndsTheBrowser) {
    auto chromium = Start("exec sleep 600");
    {
        const Variant browser{IDispatchRef(chromium)};
        Search(browser, "http://127.0.0.1/");
        for (int round = 0; round < 2000 && ReadPid(FTemp.File("pid")) <= 0; ++round) ::poll(nullptr, 0, 2);
    }
    const pid_t process = ReadPid(FTemp.File("pid"));
    ASSERT_GT(process, 0);
    chromium.reset();
    FScope.WidgetSet.ProcessMessages();
    EXPECT_TRUE(FScope.Reported.empty());
    EXPECT_NE(::kill(process, 0), 0) << "the browser is still there";
}

// A browser that answers the protocol (tests/support/StandInChromium.cpp) and logs each
// command it gets.
class ChromiumPrepareTest : public ChromiumLoopTest {
protected:
    std::shared_ptr<TChromiumBrowser> StartStandIn() {
        TChromiumOptions options;
        options.Executable = HALVIX_STAND_IN_CHROMIUM;
        options.ExtraArguments = {"--stand-in-log=" + FTemp.File("log")};
        options.ProfileDirectory = FTemp.File("profile");
        options.IdleTimeout = std::chrono::seconds(60);
        return std::make_shared<TChromiumBrowser>(options);
    }
    // The commands the browsers got, one line each, "start" for each browser started.
    std::vector<std::string> Log() {
        std::vector<std::string> lines;
        std::ifstream in(FTemp.File("log"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line.rfind("start ", 0) == 0 ? "start" : line);
        return lines;
    }
    // The log once it has at least that many lines: a command sent without awaiting its
    // answer is written by the stand-in on its own time.
    std::vector<std::string> LogOf(std::size_t lines) {
        for (int waited = 0; waited < 5000 && Log().size() < lines; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return Log();
    }
};

// The browser started while the menu is open is the one the search uses, and the first
// address opens its window: no blank page is loaded first.
TEST_F(ChromiumPrepareTest, PreparedBrowserOpensTheFirstAddressInItsWindow) {
    auto chromium = StartStandIn();
    const Variant browser{IDispatchRef(chromium)};
    browser.Call("Prepare");
    ASSERT_TRUE(RunLoopUntilIdle(*chromium));
    const pid_t prepared = chromium->BrowserProcessId();
    EXPECT_GT(prepared, 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"start", "Browser.getVersion"}));

    Search(browser, "http://127.0.0.1/?q=first");
    ASSERT_TRUE(RunLoopUntilIdle(*chromium));
    Search(browser, "http://127.0.0.1/?q=second");
    ASSERT_TRUE(RunLoopUntilIdle(*chromium));
    FScope.WidgetSet.Watches.AdvanceClock(120000); // a browser with a window is not ended
    ASSERT_TRUE(RunLoopUntilIdle(*chromium));
    EXPECT_EQ(chromium->BrowserProcessId(), prepared);
    EXPECT_EQ(LogOf(9), (std::vector<std::string>{
                            "start", "Browser.getVersion", "Target.createTarget http://127.0.0.1/?q=first",
                            "Target.attachToTarget", "Browser.getWindowForTarget",
                            "Browser.getWindowForTarget", "Page.bringToFront",
                            "Page.navigate http://127.0.0.1/?q=second", "Page.getNavigationHistory"}));
    EXPECT_TRUE(FScope.Reported.empty()) << FScope.Reported.front();
}

// Full-screen and minimised, asked for before the window opens, reach the new window.
TEST_F(ChromiumPrepareTest, StateSetBeforeTheWindowIsAppliedToIt) {
    auto chromium = StartStandIn();
    const Variant browser{IDispatchRef(chromium)};
    browser.Set("FullScreen", true);
    browser.Set("Visible", false);
    browser.Call("Navigate", {"http://127.0.0.1/"});
    ASSERT_TRUE(RunLoopUntilIdle(*chromium));
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "start", "Browser.getVersion", "Target.createTarget http://127.0.0.1/",
                         "Target.attachToTarget", "Browser.getWindowForTarget", "Browser.setWindowBounds",
                         "Browser.getWindowForTarget", "Browser.setWindowBounds"}));
}

// Not used within its idle time, the prepared browser is told to quit (its pipe closes);
// the next search starts another.
TEST_F(ChromiumPrepareTest, UnusedPreparedBrowserEndsAfterItsIdleTime) {
    auto chromium = StartStandIn();
    const Variant browser{IDispatchRef(chromium)};
    browser.Call("Prepare");
    ASSERT_TRUE(RunLoopUntilIdle(*chromium));
    const pid_t prepared = chromium->BrowserProcessId();
    FScope.WidgetSet.Watches.AdvanceClock(59999);
    ASSERT_TRUE(RunLoopUntilIdle(*chromium));
    EXPECT_EQ(::kill(prepared, 0), 0) << "ended before its idle time";

    FScope.WidgetSet.Watches.AdvanceClock(1);
    ASSERT_TRUE(RunLoopUntilIdle(*chromium));
    EXPECT_EQ(chromium->BrowserProcessId(), -1);
    EXPECT_NE(::kill(prepared, 0), 0) << "the unused browser is still there";
    EXPECT_EQ(Log(), (std::vector<std::string>{"start", "Browser.getVersion", "end"}));

    Search(browser, "http://127.0.0.1/?q=later");
    ASSERT_TRUE(RunLoopUntilIdle(*chromium));
    EXPECT_EQ(Log().at(3), "start");
    EXPECT_EQ(Log().at(5), "Target.createTarget http://127.0.0.1/?q=later");
    EXPECT_TRUE(FScope.Reported.empty()) << FScope.Reported.front();
}

// A browser that fails to start ahead is reported by the search, once, not when it fails.
TEST_F(ChromiumLoopTest, FailedPrepareIsReportedOnceByTheSearch) {
    auto chromium = Start("exit 3");
    const Variant browser{IDispatchRef(chromium)};
    browser.Call("Prepare");
    ASSERT_TRUE(RunLoopUntilIdle(*chromium));
    EXPECT_TRUE(FScope.Reported.empty()) << "reported while the menu is open";
    Search(browser, "http://127.0.0.1/");
    ASSERT_TRUE(RunLoopUntilIdle(*chromium));
    EXPECT_EQ(FScope.Reported,
              std::vector<std::string>{"The browser \"" + FTemp.File("browser") +
                                       "\" did not start (The browser closed its control pipe, exit "
                                       "status 3); its messages are in " +
                                       FTemp.File("profile.log")});
}

// Refusals come from the call itself, as before: nothing is queued.
TEST_F(ChromiumLoopTest, RefusedAddressIsRaisedByTheCall) {
    auto chromium = Start("exec sleep 600");
    const Variant browser{IDispatchRef(chromium)};
    EXPECT_THROW(browser.Call("Navigate", {"javascript:alert(1)"}), EOleException);
    EXPECT_TRUE(chromium->Idle());
    EXPECT_EQ(chromium->BrowserProcessId(), -1) << "the browser was started for a refused address";
}

// A real browser: the search queued before it has started reaches it after its first answer.
TEST(ChromiumLoopRealTest, QueuedSearchReachesTheBrowserOnceItHasStarted) {
    const char* path = std::getenv("PATH");
    const TBrowserChoice choice = ChooseBrowser("auto", path ? path : "");
    if (choice.Kind != TBrowserChoice::bkChromium) GTEST_SKIP() << "No Chromium-family browser is installed";
    testsupport::TTempDir temp;
    testsupport::TLocalHttpServer server;
    THeadlessScope scope;
    TChromiumOptions options;
    options.Executable = choice.Executable;
    options.ProfileDirectory = temp.File("profile");
    options.Headless = true;
    options.StartTimeout = std::chrono::seconds(60);
    options.CommandTimeout = std::chrono::seconds(20);
    auto chromium = std::make_shared<TChromiumBrowser>(options);
    const Variant browser{IDispatchRef(chromium)};
    Search(browser, server.Url("/search?q=queued"));
    EXPECT_TRUE(server.WaitFor("/search?q=queued"));
    // A search right behind another replaces it, maybe before its request leaves: the
    // next one is made once the first has arrived.
    const size_t seen = server.Requests().size();
    Search(browser, server.Url("/search?q=next"));
    EXPECT_TRUE(server.WaitFor("/search?q=next", seen));
    scope.WidgetSet.ProcessMessages();
    EXPECT_TRUE(scope.Reported.empty()) << scope.Reported.front();
    EXPECT_GT(chromium->BrowserProcessId(), 0);
}

} // namespace
} // namespace halvix
