// The widgetset's clipboard on Wayland, in a headless sway session, read by a program that
// has no window and so no keyboard focus: a tray program's situation.
#include <QClipboard>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRasterWindow>
#include <QThread>
#include <QWindow>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

#include "TestCompositor.h"
#include "WaylandTestSession.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Selection.h"
#include "platform/widgetset/qt/QtClipboard.h"
#include "platform/widgetset/qt/wayland/DataControlClipboard.h"
#include "tests/support/qt/QtScope.h"

namespace halvix {
namespace {

class WaylandClipboard : public testing::Test {
protected:
    // One QApplication on the Wayland platform for the whole suite, as in the program.
    static void SetUpTestSuite() { Scope = new TQtScope; }
    static void TearDownTestSuite() {
        delete Scope;
        Scope = nullptr;
    }
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName().toStdString(), "wayland");
        ASSERT_TRUE(QGuiApplication::topLevelWindows().isEmpty());
        ASSERT_EQ(QGuiApplication::focusWindow(), nullptr);
    }
    // wl-paste run while this thread's event loop goes on, so that the widgetset can serve
    // the data this program placed on the clipboard. Its output goes to a file, which needs
    // no reader on this thread; the type is named, since wl-paste would guess one from the
    // file's name.
    static std::string PasteServed() {
        QProcess paste;
        QString file = QString::fromStdString(SessionFile("pasted.bin"));
        paste.setStandardOutputFile(file);
        paste.start("wl-paste", {"--no-newline", "--type", "text/plain;charset=utf-8"});
        // Pump() may see the end first, after which waitForFinished() only says false.
        QDeadlineTimer deadline(30000);
        while (paste.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            paste.waitForFinished(10);
            Scope->Pump();
        }
        QFile pasted(file);
        pasted.open(QIODevice::ReadOnly);
        return pasted.readAll().toStdString();
    }
    static TQtScope* Scope;
};
TQtScope* WaylandClipboard::Scope = nullptr;

TEST_F(WaylandClipboard, ReadsWhatAnotherProgramCopiedWithoutAWindow) {
    struct Case {
        const char* What;
        std::string Bytes, Type, Text;
        bool HasText;
    };
    const Case cases[] = {
        {"text", "query", "", "query", true},
        {"UTF-8 text",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC",
         "",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC",
         true},
        {"text with a NUL", std::string("left\0right", 10), "text/plain", "left", true},
        {"a picture only", "\x89PNG\r\n", "image/png", "", false},
    };
    for (const Case& c : cases) {
        CopyWithWlCopy(c.Bytes, c.Type);
        EXPECT_EQ(Clipboard().AsText(), c.Text) << c.What;
        EXPECT_EQ(Clipboard().HasText(), c.HasText) << c.What;
    }
    ClearWithWlCopy();
    EXPECT_EQ(Clipboard().AsText(), "");
    EXPECT_FALSE(Clipboard().HasText());
}

// The primary selection, read without focus; the clipboard stays apart.
TEST_F(WaylandClipboard, ReadsTheSelectionOfAnotherProgramApartFromTheClipboard) {
    CopyWithWlCopy("copied");
    for (const char* text : {"selected", "selected again"}) {
        SelectWithWlCopy(text);
        EXPECT_EQ(SelectedText(), text);
        EXPECT_EQ(Clipboard().AsText(), "copied");
    }
    ClearWithWlCopy("--primary");
    EXPECT_EQ(SelectedText(), "");
}

// What a text box of this program places is Qt's own, its owner this thread: it is read
// from Qt at once, never through data-control, whose answer would wait for this read.
TEST_F(WaylandClipboard, WhatItsOwnWidgetsPlaceIsReadFromQt) {
    SelectWithWlCopy("selected elsewhere");
    CopyWithWlCopy("copied elsewhere");
    QClipboard* toolkit = QGuiApplication::clipboard();
    toolkit->setText("own selection", QClipboard::Selection);
    toolkit->setText("own copy", QClipboard::Clipboard);
    EXPECT_EQ(SelectedText(), "own selection");
    EXPECT_EQ(Clipboard().AsText(), "own copy");
    // Qt keeps its own until it lets go (another program's choice tells it so).
    toolkit->clear(QClipboard::Selection);
    toolkit->clear(QClipboard::Clipboard);
    EXPECT_EQ(SelectedText(), "selected elsewhere");
    EXPECT_EQ(Clipboard().AsText(), "copied elsewhere");
}

TEST_F(WaylandClipboard, EachReadSeesTheTextCopiedLast) {
    for (const char* text : {"first", "second", "third"}) {
        CopyWithWlCopy(text);
        EXPECT_EQ(Clipboard().AsText(), text);
    }
}

TEST_F(WaylandClipboard, AHugeTextIsReadWhole) {
    std::string huge;
    huge.reserve(24 << 20);
    for (int line = 0; huge.size() < (24u << 20); ++line)
        huge += "line " + std::to_string(line) + " of a huge clipboard\n";
    CopyWithWlCopy(huge, "text/plain;charset=utf-8");
    EXPECT_TRUE(Clipboard().AsText() == huge);
}

// The compositor ignores QClipboard's writes while the program has no focus; the
// widgetset's own data-control source is taken, and served from the GUI thread.
TEST_F(WaylandClipboard, WhatThisProgramWritesEveryProgramReads) {
    std::string huge(8 << 20, 'x');
    for (const std::string& text : {std::string("written here"), huge}) {
        CopyWithWlCopy("copied elsewhere");
        Clipboard().SetAsText(text);
        std::string pasted = PasteServed();
        EXPECT_TRUE(pasted == text) << text.size() << " bytes, pasted " << pasted.size() << ": "
                                    << pasted.substr(0, 40);
        // The data is marked as this program's own, so reading it does not wait for an
        // answer that this thread would give only after the read.
        EXPECT_EQ(TDataControlClipboard().Read(OwnClipboardMarker()).Kind,
                  TDataControlSelection::TKind::Marked);
        EXPECT_TRUE(Clipboard().AsText() == text);
    }

    CopyWithWlCopy("copied again");
    EXPECT_EQ(Clipboard().AsText(), "copied again");
}

// A compositor without data-control (GNOME): the widgetset uses QClipboard for both ways.
// Qt stays connected to sway; the widgetset's own connections go to a display that offers
// a seat and nothing else. Qt hears of another program's clipboard and selection only
// while a window of this program has the focus: each read takes it for a moment.
class WaylandClipboardFallback : public testing::Test {
protected:
    TQtScope FScope;
    std::string FSway = std::getenv("WAYLAND_DISPLAY");
    TTestCompositor FBare{TTestCompositor::TDataControl::None};

    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName().toStdString(), "wayland");
        setenv("WAYLAND_DISPLAY", FBare.SocketName().c_str(), 1);
        // sway gives the focus at once; a slow machine (a sanitizer build) may take longer.
        FScope.WidgetSet.QtClipboard().FocusWait = std::chrono::seconds(10);
    }
    void TearDown() override { setenv("WAYLAND_DISPLAY", FSway.c_str(), 1); }
    // Another program (wl-copy, in sway) copies and selects.
    void CopyAndSelectInSway(const std::string& copied, const std::string& selected) {
        setenv("WAYLAND_DISPLAY", FSway.c_str(), 1);
        CopyWithWlCopy(copied);
        SelectWithWlCopy(selected);
        setenv("WAYLAND_DISPLAY", FBare.SocketName().c_str(), 1);
    }
    bool WaitFor(const std::function<bool()>& done) {
        QDeadlineTimer deadline(10000);
        while (!done() && !deadline.hasExpired()) {
            QThread::msleep(10);
            FScope.Pump();
        }
        return done();
    }
};

TEST_F(WaylandClipboardFallback, EachReadTakesTheFocusForAMoment) {
    for (const char* round : {"1", "2"}) {
        CopyAndSelectInSway(std::string("copied ") + round, std::string("selected ") + round);
        EXPECT_EQ(Clipboard().AsText(), std::string("copied ") + round);
        EXPECT_EQ(SelectedText(), std::string("selected ") + round);
        EXPECT_TRUE(QGuiApplication::topLevelWindows().isEmpty()) << "the moment's window stays";
        EXPECT_TRUE(WaitFor([] { return QGuiApplication::focusWindow() == nullptr; }));
    }
    Clipboard().SetAsText("through the toolkit");
    EXPECT_EQ(Clipboard().AsText(), "through the toolkit");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "through the toolkit");
}

// A window of this program that has the focus already is all a read needs.
TEST_F(WaylandClipboardFallback, AFocusedWindowNeedsNoOther) {
    QRasterWindow window; // a window is mapped once it has drawn
    window.resize(40, 20);
    window.show();
    ASSERT_TRUE(WaitFor([&] { return QGuiApplication::focusWindow() == &window; }));
    CopyAndSelectInSway("copied", "selected while it has the focus");
    EXPECT_TRUE(WaitFor([] { return SelectedText() == "selected while it has the focus"; }))
        << SelectedText();
    EXPECT_EQ(QGuiApplication::topLevelWindows().size(), 1);
    EXPECT_EQ(QGuiApplication::focusWindow(), &window);
}

} // namespace
} // namespace halvix
