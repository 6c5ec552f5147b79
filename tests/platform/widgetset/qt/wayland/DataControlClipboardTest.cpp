// The data-control reader and owner on their own, without Qt: in a headless sway session
// (the wlroots protocol), and against the test's own compositor (the ext protocol): both
// selections read apart, what the owner writes, the bounds on every wait, the marker that
// keeps a reader from waiting for its own process, and the displays where data-control
// cannot be used.
#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>

#include "TestCompositor.h"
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

constexpr TSeatSelection Clip = TSeatSelection::Clipboard;
constexpr TSeatSelection Primary = TSeatSelection::Primary;

class DataControlOnTestCompositor : public testing::Test {
protected:
    TTestCompositor FCompositor;
    TEnvironment FDisplay{"WAYLAND_DISPLAY", FCompositor.SocketName()};

    static std::string Huge() {
        std::string text;
        for (int line = 0; text.size() < (1u << 20); ++line) text += "line " + std::to_string(line) + "\n";
        return text;
    }
    static TDataControlSelection Read(TSeatSelection which, const std::string& marker = {}) {
        return TDataControlClipboard(2s).Read(marker, which);
    }
};

// Each case is placed on one selection while the other holds a text of its own: a reader
// that mixed up the two events would read the other.
TEST_F(DataControlOnTestCompositor, ReadsEachSelectionApart) {
    struct Case {
        const char* What;
        TSeatSelection Which;
        std::string Bytes;
        std::vector<std::string> Types;
        TKind Kind;
        std::string Text;
    };
    const std::string huge = Huge();
    const Case cases[] = {
        {"the clipboard", Clip, "copied", {"text/plain;charset=utf-8"}, TKind::Text, "copied"},
        {"the primary selection", Primary, "selected", {"text/plain;charset=utf-8"}, TKind::Text, "selected"},
        {"Latin-1 as STRING", Primary, "caf\xE9", {"STRING"}, TKind::Text, "caf\xC3\xA9"},
        {"X11's UTF-8 type", Clip, "\xE2\x82\xAC", {"image/png", "UTF8_STRING"}, TKind::Text, "\xE2\x82\xAC"},
        {"a picture only", Primary, "\x89PNG", {"image/png"}, TKind::NoText, ""},
        {"1 MiB on the clipboard", Clip, huge, {"text/plain"}, TKind::Text, huge},
        {"1 MiB selected", Primary, huge, {"TEXT"}, TKind::Text, huge},
    };
    for (const Case& c : cases) {
        TSeatSelection other = c.Which == Clip ? Primary : Clip;
        FCompositor.Offer(other, "the other one", {"text/plain"});
        FCompositor.Offer(c.Which, c.Bytes, c.Types);
        TDataControlSelection read = Read(c.Which);
        EXPECT_EQ(read.Kind, c.Kind) << c.What;
        EXPECT_TRUE(read.Text == c.Text) << c.What << ": " << read.Text.size() << " bytes";
        EXPECT_EQ(read.MimeTypes, c.Types) << c.What;
        EXPECT_EQ(Read(other).Text, "the other one") << c.What;
    }
    FCompositor.Clear(Primary);
    EXPECT_EQ(Read(Primary).Kind, TKind::NoText);
    EXPECT_EQ(Read(Clip).Text, "the other one");
}

TEST_F(DataControlOnTestCompositor, AnOwnerThatNeverSendsCostsTheTimeoutAndAnError) {
    for (auto [which, message] :
         {std::pair{Clip, "The clipboard could not be read: its owner sent nothing in 0.3 s"},
          std::pair{Primary, "The selection could not be read: its owner sent nothing in 0.3 s"}}) {
        FCompositor.Offer(which, "never sent", {"text/plain"}, true);
        try {
            TDataControlClipboard(300ms).Read({}, which);
            ADD_FAILURE() << "a silent owner gave a text: " << message;
        } catch (const EClipboardException& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
}

// The owner serves its text from this thread, as the widgetset does from the GUI thread,
// while a reader reads on another.
TEST_F(DataControlOnTestCompositor, WhatTheOwnerWritesEveryReaderGetsWhole) {
    const std::string marker = "application/x-test-marker";
    std::unique_ptr<TDataControlOwner> owner = TDataControlOwner::Connect(2s);
    ASSERT_TRUE(owner);
    for (const std::string& text : {std::string("written here"), Huge()}) {
        owner->SetText(text, marker);
        std::vector<std::string> offered = FCompositor.OfferedTypes(Clip);
        EXPECT_NE(std::find(offered.begin(), offered.end(), marker), offered.end());
        EXPECT_EQ(Read(Clip, marker).Kind, TKind::Marked);

        std::future<TDataControlSelection> reader = std::async(std::launch::async, [] { return Read(Clip); });
        while (reader.wait_for(0s) != std::future_status::ready) {
            pollfd events{owner->Fd(), POLLIN, 0};
            poll(&events, 1, 10);
            owner->Dispatch();
        }
        TDataControlSelection read = reader.get();
        EXPECT_TRUE(read.Text == text) << read.Text.size() << " bytes of " << text.size();
        EXPECT_EQ(Read(Primary).Kind, TKind::NoText) << "the clipboard's owner placed no selection";
    }

    // Another program's copy ends the ownership once the owner hears of it.
    FCompositor.Offer(Clip, "taken over", {"text/plain"});
    for (int waits = 0; owner->Owns() && waits < 50; ++waits) {
        pollfd events{owner->Fd(), POLLIN, 0};
        poll(&events, 1, 100);
        owner->Dispatch();
    }
    EXPECT_FALSE(owner->Owns());
    EXPECT_EQ(Read(Clip, marker).Text, "taken over");
}

TEST(DataControlOnTestCompositorWithout, IsUnavailableWhereTheDisplayOffersNoDataControl) {
    TTestCompositor bare(TTestCompositor::TDataControl::None);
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
        for (TSeatSelection which : {Clip, Primary})
            EXPECT_EQ(TDataControlClipboard(1s).Read({}, which).Kind, TKind::Unavailable) << c.What;
        EXPECT_FALSE(TDataControlOwner::Connect(1s)) << c.What;
    }
}

} // namespace
} // namespace halvix
