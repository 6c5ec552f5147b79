// The main block: the window stays hidden when a notification area exists and is shown
// when none does; a later start's request shows it; an action given on the command line
// is done once the loop runs; the end removes forms and tray icon.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/Launcher.h"
#include "app/LauncherClasses.h"
#include "app/frmuProperties.h"
#include "platform/forms/Form.h"
#include "platform/forms/Memo.h"
#include "platform/registry/Registry.h"
#include "platform/widgetset/headless/HeadlessScope.h"
#include "tests/support/FileBytes.h"
#include "tests/support/PrivateHive.h"

namespace halvix {
namespace {

TEST(RunLauncher, ShowsTheWindowAtStartOnlyWithoutTray) {
    RegisterLauncherClasses();
    for (bool tray : {true, false}) {
        testsupport::PrivateHive hive;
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

// A damaged settings file at the default location is moved aside at start: the window
// comes with its designed settings, one message names the old file, and the new hive works.
TEST(RunLauncher, SetsADamagedDefaultHiveAsideAndSaysWhere) {
    RegisterLauncherClasses();
    testsupport::TTempDir config;
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::optional<std::string> savedConfig =
        oldConfig ? std::optional<std::string>(oldConfig) : std::nullopt;
    const char* oldRegistry = std::getenv("HALVIX_REGISTRY");
    const std::optional<std::string> savedRegistry =
        oldRegistry ? std::optional<std::string>(oldRegistry) : std::nullopt;
    ::setenv("XDG_CONFIG_HOME", config.File("cfg").c_str(), 1);
    ::unsetenv("HALVIX_REGISTRY");
    const std::string file = config.File("cfg/halvix/registry.db");
    std::filesystem::create_directories(config.File("cfg/halvix"));
    std::string noise(4096, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 7919 % 251);
    testsupport::WriteFileBytes(file, noise);

    THeadlessScope headless;
    std::string searchList;
    headless.WidgetSet.LoopDriver = [&] {
        searchList = dynamic_cast<TfrmProperties*>(Application->MainForm())->memSearch->Lines()->Text();
        headless.User.TrayRightClick();
        headless.User.ChooseMenuItem("&Exit");
    };
    EXPECT_EQ(RunLauncher(true), 0);
    EXPECT_TRUE(headless.Reported.empty());
    ASSERT_EQ(headless.WidgetSet.MessageBoxes.size(), 1u);
    const std::string message = headless.WidgetSet.MessageBoxes[0].Text;
    const std::size_t quote = message.find('\'');
    ASSERT_NE(quote, std::string::npos) << message;
    const std::string moved = message.substr(quote + 1, message.find('\'', quote + 1) - quote - 1);
    EXPECT_THAT(moved, ::testing::StartsWith(file + "."));
    EXPECT_EQ(testsupport::ReadFileBytes(moved), noise);
    EXPECT_THAT(searchList, ::testing::HasSubstr("xxyyzz")); // the designed list
    TRegistry stored(file);
    stored.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(stored.OpenKey("SOFTWARE\\mervik\\Halvix\\TfrmProperties", false));
    EXPECT_TRUE(stored.ValueExists(".frmProperties.Width")); // the settings of this run were stored

    if (savedConfig)
        ::setenv("XDG_CONFIG_HOME", savedConfig->c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    if (savedRegistry) ::setenv("HALVIX_REGISTRY", savedRegistry->c_str(), 1);
}

// Started with an action on the command line, the new instance does it once it runs.
TEST(RunLauncher, DoesTheCommandLinesActionOnceRunning) {
    RegisterLauncherClasses();
    testsupport::PrivateHive hive;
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
