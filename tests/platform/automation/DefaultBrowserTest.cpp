// The desktop's default browser: the address goes to the opener as one argument, with
// no shell in between, and Navigate returns without waiting for the opener.
#include "platform/automation/DefaultBrowser.h"

#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/core/TempDir.h"

namespace halvix {
namespace {

// An opener that writes its argument count and arguments into a FIFO. Writing blocks
// until the test reads, so the opener cannot end before Navigate has returned.
class DefaultBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::mkfifo((FTemp.File("args")).c_str(), 0600), 0);
        std::ofstream(FTemp.File("opener"))
            << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << FTemp.File("args") << "'\n";
        ::chmod((FTemp.File("opener")).c_str(), 0700);
        FBrowser = Variant(IDispatchRef(std::make_shared<TDefaultBrowser>(FTemp.File("opener"))));
    }

    // What the opener wrote, waiting for it at most 30 seconds.
    std::string OpenerOutput() {
        const int fd = ::open((FTemp.File("args")).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        std::string text;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        bool writerSeen = false;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 1000);
            char chunk[4096];
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n > 0) {
                text.append(chunk, size_t(n));
                writerSeen = true;
            } else if (n == 0 && writerSeen) {
                break; // the opener has closed the FIFO
            }
        }
        ::close(fd);
        return text;
    }

    testsupport::TTempDir FTemp;
    Variant FBrowser;
};

TEST_F(DefaultBrowserTest, AddressReachesTheOpenerAsOneArgument) {
    const std::string address =
        "http://example.org/?q=a b;$(touch " + FTemp.File("pwned") + ")&x='\"`id`\"#\n*";
    FBrowser.Set("StatusBar", true);
    FBrowser.Set("FullScreen", false);
    FBrowser.Set("Visible", true);
    FBrowser.Call("Navigate", {address});
    EXPECT_EQ(OpenerOutput(), "1\n" + address + "\n");
    EXPECT_NE(::access((FTemp.File("pwned")).c_str(), F_OK), 0) << "a shell ran the address";
    EXPECT_EQ(FBrowser.Get("StatusBar"), Variant(true));
    EXPECT_EQ(FBrowser.Get("Visible"), Variant(true));
}

TEST_F(DefaultBrowserTest, AddressesTheOpenerCannotTakeAreErrors) {
    const struct {
        std::string Address;
        const char* Message;
    } cases[] = {
        {"", "Cannot open an empty address"},
        {"--help", "Cannot open \"--help\": an address cannot begin with \"-\""},
        {std::string("http://x/\0y", 11), "Cannot open an address that contains a zero byte"},
        {"javascript:alert(1)", "Cannot open \"javascript:alert(1)\": its scheme is \"javascript:\"; only "
                                "http, https, ftp, file and mailto "
                                "addresses are opened"},
        {"http://x/?q=" + std::string(128 * 1024 - 12, 'a'),
         "Cannot open an address of 131072 bytes: xdg-open takes at most 131071 bytes"},
    };
    for (const auto& c : cases) {
        try {
            FBrowser.Call("Navigate", {c.Address});
            ADD_FAILURE() << "no error for " << c.Address;
        } catch (const EOleException& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
    }
}

// The longest address one argument can hold reaches the opener whole.
TEST_F(DefaultBrowserTest, LongestAddressReachesTheOpener) {
    const std::string address = "http://x/?q=" + std::string(DefaultBrowserAddressLimit - 12, 'a');
    FBrowser.Call("Navigate", {address});
    EXPECT_EQ(OpenerOutput(), "1\n" + address + "\n");
}

TEST_F(DefaultBrowserTest, MissingOpenerIsAnError) {
    const Variant browser{IDispatchRef(std::make_shared<TDefaultBrowser>(FTemp.File("no-such-opener")))};
    try {
        browser.Call("Navigate", {"http://example.org/"});
        FAIL() << "no error";
    } catch (const EProcessError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot start \"" + FTemp.File("no-such-opener") + "\": No such file or directory");
    }
}

} // namespace
} // namespace halvix
