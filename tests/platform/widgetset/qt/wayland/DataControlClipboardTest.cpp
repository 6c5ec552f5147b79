// The data-control reader and owner on their own, without Qt, in a headless sway session:
// the bounds on every wait, the marker that keeps a reader from waiting for its own
// process, and the displays where data-control cannot be used.
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>

#include "BareCompositor.h"
#include "WaylandTestSession.h"
#include "platform/widgetset/qt/wayland/DataControlClipboard.h"
#include "platform/widgetset/qt/wayland/DataControlOwner.h"

namespace halvix {
namespace {

using namespace std::chrono_literals;
using TKind = TDataControlSelection::TKind;

// Sets an environment variable (or removes it) for the life of the object.
class TEnvironment {
public:
    TEnvironment(const char* name, std::optional<std::string> value) : FName(name) {
        if (const char* old = std::getenv(name)) FOld = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~TEnvironment() {
        if (FOld)
            setenv(FName, FOld->c_str(), 1);
        else
            unsetenv(FName);
    }

private:
    const char* FName;
    std::optional<std::string> FOld;
};

TEST(DataControlClipboard, ReadsTheSelectionOfAnotherProgram) {
    CopyWithWlCopy("from wl-copy");
    TDataControlSelection selection = TDataControlClipboard().Read();
    EXPECT_EQ(selection.Kind, TKind::Text);
    EXPECT_EQ(selection.Text, "from wl-copy");
    EXPECT_NE(std::find(selection.MimeTypes.begin(), selection.MimeTypes.end(), "text/plain;charset=utf-8"),
              selection.MimeTypes.end());
}

// An owner that never answers (here one whose events nobody dispatches, as this thread's
// own would be while it reads) costs the timeout and an error, not a hang.
TEST(DataControlClipboard, AnOwnerThatNeverSendsCostsTheTimeoutAndAnError) {
    std::unique_ptr<TDataControlOwner> silent = TDataControlOwner::Connect(2s);
    ASSERT_TRUE(silent);
    silent->SetText("never sent", "application/x-test-marker");
    try {
        TDataControlClipboard(1500ms).Read();
        FAIL() << "a silent owner gave a text";
    } catch (const EClipboardException& error) {
        EXPECT_STREQ(error.what(), "The clipboard could not be read: its owner sent nothing in 1.5 s");
    }
    // The marker tells a reader not to wait at all.
    TDataControlSelection marked = TDataControlClipboard(30s).Read("application/x-test-marker");
    EXPECT_EQ(marked.Kind, TKind::Marked);
    EXPECT_TRUE(marked.Text.empty());
    EXPECT_TRUE(silent->Owns());

    // Another program's copy ends the ownership once the owner hears of it.
    CopyWithWlCopy("taken over");
    for (int waits = 0; silent->Owns() && waits < 50; ++waits) {
        pollfd events{silent->Fd(), POLLIN, 0};
        poll(&events, 1, 100);
        silent->Dispatch();
    }
    EXPECT_FALSE(silent->Owns());
    EXPECT_EQ(TDataControlClipboard().Read("application/x-test-marker").Text, "taken over");
}

TEST(DataControlClipboard, IsUnavailableWhereTheDisplayOffersNoDataControl) {
    TBareCompositor bare;
    struct Case {
        const char* What;
        std::optional<std::string> Display;
    };
    const Case cases[] = {
        {"no WAYLAND_DISPLAY", std::nullopt},
        {"an empty WAYLAND_DISPLAY", ""},
        {"no compositor at the socket", "wayland-no-such-socket"},
        {"a compositor without data-control", bare.SocketName()},
    };
    for (const Case& c : cases) {
        TEnvironment display("WAYLAND_DISPLAY", c.Display);
        EXPECT_EQ(TDataControlClipboard(1s).Read().Kind, TKind::Unavailable) << c.What;
        EXPECT_FALSE(TDataControlOwner::Connect(1s)) << c.What;
    }
}

} // namespace
} // namespace halvix
