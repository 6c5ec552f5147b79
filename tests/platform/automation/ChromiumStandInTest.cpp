// The Chromium server against stand-in "browsers" (small shell scripts) that misbehave as
// a real one can: one that never answers on its pipe, one that floods the pipe without
// a terminator, one that ends at once. Each call waits a bounded time, reports once, and
// the misbehaving program is ended.
#include "platform/automation/ChromiumBrowser.h"

#include <csignal>
#include <fstream>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/support/core/TempDir.h"

namespace halvix {
namespace {

class ChromiumStandInTest : public ::testing::Test {
protected:
    // A stand-in browser running 'body' with the pipe from the server on descriptor 3 and
    // the pipe to it on 4; its process id goes to the file "pid" for the test to check.
    std::shared_ptr<TChromiumBrowser>
    Start(const std::string& body, std::chrono::milliseconds timeout = std::chrono::milliseconds(300)) {
        const std::string program = FTemp.File("browser");
        std::ofstream(program) << "#!/bin/sh\necho $$ > '" << FTemp.File("pid") << "'\n" << body << "\n";
        ::chmod(program.c_str(), 0700);
        TChromiumOptions options;
        options.Executable = program;
        options.ProfileDirectory = FTemp.File("profile");
        options.StartTimeout = timeout;
        options.CommandTimeout = timeout;
        return std::make_shared<TChromiumBrowser>(options);
    }

    // The message of the error that 'call' raises, or "no error".
    template <typename F>
    static std::string ErrorOf(F&& call) {
        try {
            call();
        } catch (const EOleException& e) {
            return e.what();
        }
        return "no error";
    }

    testsupport::TTempDir FTemp;
};

TEST_F(ChromiumStandInTest, BrowserThatNeverAnswersIsReportedOnceAndEnded) {
    auto chromium = Start("exec sleep 600");
    const Variant browser{IDispatchRef(chromium)};
    const pid_t process = chromium->BrowserProcessId();
    ASSERT_GT(process, 0) << "the object starts the browser when it is made";

    browser.Set("StatusBar", true); // kept by the object; the browser is not asked
    EXPECT_EQ(ErrorOf([&] { browser.Set("FullScreen", false); }),
              "The browser did not answer \"Browser.getVersion\" within 300 ms and has been ended (" +
                  FTemp.File("browser") + "; its messages are in " + FTemp.File("profile.log") + ")");
    EXPECT_EQ(chromium->BrowserProcessId(), -1);
    EXPECT_NE(::kill(process, 0), 0) << "the silent browser is still there";

    // The next call starts a new one, and waits for it once more.
    EXPECT_NE(ErrorOf([&] { browser.Set("Visible", true); }).find("did not answer"), std::string::npos);
}

TEST_F(ChromiumStandInTest, BrowserThatFloodsWithoutTerminatorIsEnded) {
    // 70 MB without a zero byte, then silence with the pipe held open. The time allowed
    // is long enough for the size to end the wait, not the clock.
    auto chromium =
        Start("yes 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx' | head -c 70000000 >&4\n"
              "exec sleep 600",
              std::chrono::seconds(60));
    const Variant browser{IDispatchRef(chromium)};
    const std::string error = ErrorOf([&] { browser.Call("Navigate", {"http://127.0.0.1/"}); });
    EXPECT_EQ(error.rfind("The browser \"" + FTemp.File("browser") +
                              "\" did not start (The browser sent a message larger than "
                              "64 MB, ",
                          0),
              0u)
        << error;
    EXPECT_EQ(chromium->BrowserProcessId(), -1);
}

TEST_F(ChromiumStandInTest, BrowserThatEndsAtOnceIsReportedWithItsExitStatus) {
    auto chromium = Start("exit 3");
    const Variant browser{IDispatchRef(chromium)};
    EXPECT_EQ(ErrorOf([&] { browser.Set("Visible", true); }),
              "The browser \"" + FTemp.File("browser") +
                  "\" did not start (The browser closed its control pipe, exit status "
                  "3); its messages are in " +
                  FTemp.File("profile.log"));
}

// Refused addresses never reach the browser: against one that never answers, the
// refusal comes at once rather than as a time-out.
TEST_F(ChromiumStandInTest, AddressesAreCheckedBeforeTheBrowserIsAsked) {
    auto chromium = Start("exec sleep 600");
    const Variant browser{IDispatchRef(chromium)};
    const std::string longest = "http://h/#" + std::string(ChromiumAddressLimit - 10, 'a');
    const struct {
        std::string Address, Message;
    } cases[] = {
        {"javascript:fetch('/x?'+document.cookie)",
         "Cannot open \"javascript:fetch('/x?'+document.cookie)\": its scheme is \"javascript:\"; only http, "
         "https, "
         "ftp, file and mailto addresses are opened"},
        {"data:text/html,<script>alert(1)</script>",
         "Cannot open \"data:text/html,<script>alert(1)</script>\": its scheme is \"data:\"; only http, "
         "https, ftp, "
         "file and mailto addresses are opened"},
        {"", "Cannot open an empty address"},
        {longest + "a", "Cannot open an address of 2097153 bytes: the browser takes at most 2097152 bytes"},
        {"http://h/?q=" + std::string(1000000, ' '), "Cannot open an address of 1000012 bytes (3000012 once "
                                                     "encoded): the browser takes at most 2097152 bytes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf([&] { browser.Call("Navigate", {c.Address}); }), c.Message)
            << c.Address.substr(0, 40);
    EXPECT_GT(chromium->BrowserProcessId(), 0) << "the browser was asked";
}

} // namespace
} // namespace halvix
