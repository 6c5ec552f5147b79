// The browser class served by a real headless Chromium-family browser, against an HTTP
// server on 127.0.0.1 that the test starts itself.
#include "platform/automation/ChromiumBrowser.h"

#include <csignal>
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/automation/BrowserChoice.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/core/TempDir.h"

namespace halvix {
namespace {

using testsupport::TLocalHttpServer;

class ChromiumBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        const TBrowserChoice choice = ChooseBrowser("auto", path ? path : "");
        if (choice.Kind != TBrowserChoice::bkChromium)
            GTEST_SKIP() << "No Chromium-family browser is installed (looked for chromium, google-chrome, "
                            "brave-browser, microsoft-edge, vivaldi in PATH)";
        FOptions.Executable = choice.Executable;
        FOptions.ProfileDirectory = FTemp.File("profile");
        FOptions.Headless = true;
        // Generous: a loaded machine with two cores, under the sanitizers.
        FOptions.StartTimeout = std::chrono::seconds(60);
        FOptions.CommandTimeout = std::chrono::seconds(20);
    }

    // The launcher's order of calls for one search.
    static void Search(const Variant& browser, const std::string& address) {
        browser.Set("StatusBar", true);
        browser.Set("FullScreen", false);
        browser.Set("Visible", true);
        browser.Call("Navigate", {address});
    }

    // Waits for the page's report of how many pages its tab has shown.
    std::string BeaconAfter(size_t from) {
        const auto beacon = FServer.WaitFor("/beacon", from);
        return beacon ? beacon->Path : "no beacon";
    }

    testsupport::TTempDir FTemp;
    TLocalHttpServer FServer;
    TChromiumOptions FOptions;
};

TEST_F(ChromiumBrowserTest, SearchesReplaceThePageOfOneWindow) {
    auto chromium = std::make_shared<TChromiumBrowser>(FOptions);
    const Variant browser{IDispatchRef(chromium)};

    // Spaces are escaped by the browser; a byte that is not UTF-8 goes as U+FFFD, no error.
    Search(browser, FServer.Url("/search?q=first query&bad=\xff"));
    const auto first = FServer.WaitFor("/search");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Path, "/search?q=first%20query&bad=%EF%BF%BD");
    EXPECT_EQ(BeaconAfter(0), "/beacon?n=1");
    const std::string target = chromium->TargetId();

    size_t seen = FServer.Requests().size();
    Search(browser, FServer.Url("/search?q=second"));
    const auto second = FServer.WaitFor("/search", seen);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Path, "/search?q=second");
    EXPECT_EQ(BeaconAfter(seen), "/beacon?n=2") << "the second page was not shown in the first page's tab";
    EXPECT_EQ(chromium->TargetId(), target);
    EXPECT_EQ(browser.Get("StatusBar"), Variant(true));
    EXPECT_EQ(browser.Get("FullScreen"), Variant(false));

    // Waiting for a page that never answers would end in a timeout error; Navigate returns
    // once the navigation has begun.
    Search(browser, FServer.Url("/hang?q=3"));
    EXPECT_TRUE(FServer.WaitFor("/hang?q=3"));

    // Refused before the browser is asked, with the page left as it was.
    for (const std::string address : {"javascript:fetch('/x?'+document.cookie)", "no scheme here"}) {
        try {
            browser.Call("Navigate", {address});
            ADD_FAILURE() << "no error for \"" << address << "\"";
        } catch (const EOleException& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Cannot open \"" + address + "\": ", 0), 0u) << e.what();
        }
    }
    seen = FServer.Requests().size();
    Search(browser, FServer.Url("/search?q=fourth"));
    EXPECT_TRUE(FServer.WaitFor("/search?q=fourth", seen));
    EXPECT_EQ(BeaconAfter(seen), "/beacon?n=3");
}

TEST_F(ChromiumBrowserTest, ClosedWindowOrEndedBrowserIsOpenedAgain) {
    auto chromium = std::make_shared<TChromiumBrowser>(FOptions);
    const Variant browser{IDispatchRef(chromium)};
    Search(browser, FServer.Url("/search?q=1"));
    ASSERT_EQ(BeaconAfter(0), "/beacon?n=1");

    // The user closes the window: the next search opens a new one in the same browser.
    const pid_t process = chromium->BrowserProcessId();
    const std::string closedTarget = chromium->TargetId();
    chromium->BrowserCommand("Target.closeTarget", {{"targetId", closedTarget}});
    // Closing takes a moment; the browser's own list of pages tells when it is done.
    const auto listed = [&] {
        const nlohmann::json pages = chromium->BrowserCommand("Target.getTargets")["targetInfos"];
        for (const auto& page : pages)
            if (page["targetId"] == closedTarget) return true;
        return false;
    };
    for (int i = 0; i < 1000 && listed(); ++i) {
    }
    ASSERT_FALSE(listed());
    size_t seen = FServer.Requests().size();
    Search(browser, FServer.Url("/search?q=2"));
    ASSERT_TRUE(FServer.WaitFor("/search?q=2", seen));
    EXPECT_EQ(BeaconAfter(seen), "/beacon?n=1"); // a new tab
    EXPECT_NE(chromium->TargetId(), closedTarget);
    EXPECT_EQ(chromium->BrowserProcessId(), process);

    // The browser dies: the next search starts it again.
    ASSERT_EQ(::kill(process, SIGKILL), 0);
    seen = FServer.Requests().size();
    Search(browser, FServer.Url("/search?q=3"));
    EXPECT_TRUE(FServer.WaitFor("/search?q=3", seen));
    EXPECT_NE(chromium->BrowserProcessId(), process);
}

// A long address (256 KiB, twice what one program argument can hold) goes through the
// pipe and is opened; the fragment that fills it never reaches the web server. (Near
// the browser's own limit of 2 MiB the browser takes many seconds; the pipe's part with
// messages of that size is tested with a stand-in browser.)
TEST_F(ChromiumBrowserTest, LongAddressIsOpened) {
    auto chromium = std::make_shared<TChromiumBrowser>(FOptions);
    const Variant browser{IDispatchRef(chromium)};
    std::string address = FServer.Url("/search?q=long#");
    address.append(256 * 1024 - address.size(), 'a');
    Search(browser, address);
    EXPECT_TRUE(FServer.WaitFor("/search?q=long"));
    EXPECT_EQ(BeaconAfter(0), "/beacon?n=1");
    const size_t seen = FServer.Requests().size();
    Search(browser, FServer.Url("/search?q=after"));
    EXPECT_TRUE(FServer.WaitFor("/search?q=after", seen));
    EXPECT_EQ(BeaconAfter(seen), "/beacon?n=2");
}

} // namespace
} // namespace halvix
