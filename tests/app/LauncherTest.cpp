// The main block: the window stays hidden when a notification area exists and is shown
// when none does; a later start's request shows it; an action given on the command line
// is done once the loop runs; the end removes forms and tray icon.
#include <gtest/gtest.h>

#include "app/Launcher.h"
#include "platform/forms/Form.h"
#include "platform/widgetset/headless/HeadlessScope.h"
#include "tests/persistor/PrivateHive.h"

namespace halvix {
namespace {

TEST(RunLauncher, ShowsTheWindowAtStartOnlyWithoutTray) {
    for (bool tray : {true, false}) {
        test::PrivateHive hive;
        THeadlessScope headless;
        bool shownAtStart = false, shownOnRequest = false;
        headless.WidgetSet.LoopDriver = [&] {
            shownAtStart = Application->MainForm()->Visible();
            EXPECT_EQ(headless.WidgetSet.TrayIcons.size(), 1u);
            ShowRunningWindow();
            shownOnRequest = Application->MainForm()->Visible();
            headless.User.TrayRightClick();
            headless.User.ChooseMenuItem("&Exit");
        };
        EXPECT_EQ(RunLauncher(tray), 0);
        EXPECT_EQ(shownAtStart, !tray);
        EXPECT_TRUE(shownOnRequest);
        EXPECT_TRUE(headless.WidgetSet.TrayIcons.empty());
        EXPECT_EQ(Application->ComponentCount(), 0);
        EXPECT_TRUE(headless.Reported.empty());
    }
}

// Started with an action on the command line, the new instance does it once it runs.
TEST(RunLauncher, DoesTheCommandLinesActionOnceRunning) {
    test::PrivateHive hive;
    THeadlessScope headless;
    bool shown = false;
    headless.WidgetSet.LoopDriver = [&] {
        shown = Application->MainForm()->Visible();
        Application->MainForm()->Close();
    };
    EXPECT_EQ(RunLauncher(true, TInstanceRequest{TInstanceAction::Repeat, ""}), 0);
    EXPECT_TRUE(shown) << "no last search: the window";
    EXPECT_TRUE(headless.Reported.empty());
}

} // namespace
} // namespace halvix
