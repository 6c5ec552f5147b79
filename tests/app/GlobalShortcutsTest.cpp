// Halvix's global shortcuts on the headless widgetset: what the launcher binds, that a
// pressed shortcut runs its action on the window, that a failure to bind reaches the user,
// and the keys as read from the settings registry (defaults written, bad values named).
#include "LauncherFixture.h"

#include "app/GlobalShortcuts.h"
#include "platform/forms/PopupMenu.h"
#include "platform/registry/Registry.h"

namespace halvix {
namespace {

// Keeps the first argument of each Navigate call in the order of the calls and passes over calls
// of other members. Comparing the whole list therefore also catches a search run twice or out of
// order.
std::vector<std::string> Addresses(const TRecordingServer& browser) {
    std::vector<std::string> out;
    for (const TRecordedCall& call : browser.Calls())
        if (call.Member == "Navigate") out.push_back(VarToStr(call.Arguments.at(0)));
    return out;
}

TEST_F(LauncherTest, EachShortcutRunsItsActionOnTheWindow) {
    BindGlobalShortcuts();
    EXPECT_THAT(
        Screen().Shortcuts.Bound,
        ::testing::ElementsAre(TGlobalShortcut{"repeat", "Repeat the last search", "LOGO+s"},
                               TGlobalShortcut{"search-selection", "Search the selection", "LOGO+SHIFT+s"},
                               TGlobalShortcut{"menu", "Open the search menu", "LOGO+ALT+s"}));

    SetSearchList("AltaVista=http://av/xxyyzz\nOther=http://o/xxyyzz");
    Search("AltaVista", "first");
    Clipboard().SetAsText("second");
    Screen().Shortcuts.Press("repeat");
    // Press only queues the action. The count is still the one search made from the menu, and the
    // second address appears once ProcessMessages has run.
    EXPECT_EQ(Addresses(Browser).size(), 1u) << "not before the message loop delivers it";
    Screen().ProcessMessages();
    // The clipboard still holds "second", so the third address tells which of the two texts was
    // searched.
    Screen().Selection = "selected";
    Screen().Shortcuts.Press("search-selection");
    Screen().ProcessMessages();
    EXPECT_THAT(Addresses(Browser),
                ::testing::ElementsAre("http://av/first", "http://av/second", "http://av/selected"));

    Screen().Shortcuts.Press("menu");
    Screen().ProcessMessages();
    EXPECT_EQ(Screen().OpenMenu, Form->mnuSearch);
    EXPECT_TRUE(Headless.Reported.empty());
}

TEST_F(LauncherTest, AShortcutThatCannotBeHadIsReportedOnce) {
    BindGlobalShortcuts();
    Screen().Shortcuts.Fail("Another program holds the key LOGO+s");
    Screen().ProcessMessages();
    // An ASSERT, since the next lines index the first report and must not run on an empty list.
    ASSERT_EQ(Headless.Reported.size(), 1u);
    EXPECT_THAT(Headless.Reported[0], ::testing::HasSubstr("Another program holds the key LOGO+s"));
    EXPECT_THAT(Headless.Reported[0], ::testing::HasSubstr("halvix --shortcuts"));
}

TEST_F(LauncherTest, NoShortcutsWhereTheDesktopHasNone) {
    // The flag is off only around the bind call and is put back before the fixture is torn down.
    // BindCount stays 0, which shows that no bind was tried, not merely that one failed.
    Screen().ShortcutsOffered = false;
    BindGlobalShortcuts();
    Screen().ShortcutsOffered = true;
    EXPECT_EQ(Screen().Shortcuts.BindCount, 0);
}

TEST(ShortcutKeys, TheRegistryHoldsTheKeysWithTheDefaultsWhereAbsent) {
    testsupport::PrivateHive hive;
    TRegistry registry(hive.FileName);
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKey(std::string("\\") + ShortcutsKey, true));
    // The three values cover the three cases: Menu holds a valid trigger, Repeat one with an
    // unknown modifier, and SearchSelection is left absent.
    registry.WriteString("Menu", "CTRL+ALT+m");
    registry.WriteString("Repeat", "HYPER+s");

    std::vector<std::string> problems;
    std::vector<TGlobalShortcut> keys = ReadShortcutKeys(registry, problems);
    // The keys come in a fixed order whatever the registry holds: repeat, search-selection, menu.
    // The indexes below rely on it.
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].Trigger, "LOGO+s") << "a value that is no trigger leaves the default";
    EXPECT_EQ(keys[1].Trigger, "LOGO+SHIFT+s");
    EXPECT_EQ(keys[2].Trigger, "CTRL+ALT+m");
    // Only the bad value is a problem; the absent one takes its default without a message.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], ::testing::HasSubstr("HYPER"));
    EXPECT_THAT(problems[0], ::testing::HasSubstr(
                                 "value Repeat of HKEY_LOCAL_MACHINE\\SOFTWARE\\mervik\\Halvix\\Shortcuts"));

    // The absent value was written, the others left as the user wrote them.
    TRegistry again(hive.FileName);
    // A second registry object on the same file shows what was stored there. "HYPER+s" must still
    // be in it: the default replaces a bad value in the returned keys only, so the user can find
    // and correct what they wrote.
    again.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(again.OpenKeyReadOnly(std::string("\\") + ShortcutsKey));
    EXPECT_EQ(again.ReadString("SearchSelection"), "LOGO+SHIFT+s");
    EXPECT_EQ(again.ReadString("Repeat"), "HYPER+s");
}

TEST(ShortcutKeys, TheDescriptionSaysWhereTheKeysComeFromAndHowToBindByHand) {
    // "Meta+S" differs from the default spelling "LOGO+s", so finding it shows that the text
    // prints the trigger it was given.
    std::vector<TGlobalShortcut> bound{{"repeat", "Repeat the last search", "Meta+S"}};
    std::string portal = DescribeShortcuts({TShortcutService::Portal, bound, true});
    EXPECT_THAT(portal, ::testing::HasSubstr("Meta+S\tRepeat the last search"));
    EXPECT_THAT(portal, ::testing::HasSubstr("dialog for them is open"));
    std::string grabs = DescribeShortcuts({TShortcutService::KeyGrabs, bound, false});
    EXPECT_THAT(grabs, ::testing::HasSubstr(ShortcutsKey));
    // A default value stands for a desktop without a shortcut service. No key may be listed then,
    // but the commands to bind by hand must still be there, as the loop below checks for all three
    // texts.
    std::string none = DescribeShortcuts({});
    EXPECT_THAT(none, ::testing::Not(::testing::HasSubstr("Meta+S")));
    for (const std::string& text : {portal, grabs, none})
        for (const char* action : {"halvix --repeat", "halvix --search-selection", "halvix --menu"})
            EXPECT_THAT(text, ::testing::HasSubstr(action));
}

} // namespace
} // namespace halvix
