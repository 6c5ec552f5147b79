// What a later start's action does to the running window: "show", "repeat" as the left
// click, "menu" at the pointer or (where the desktop places no popup) the search page,
// "search" by caption as choosing the menu's entry does, and "search-selection" as that
// search or the last one with the selected text.
#include "LauncherFixture.h"

#include "app/InstanceActions.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/TabSheet.h"

namespace halvix {
namespace {

using A = TInstanceAction;

// The addresses the browser was sent to, in order.
std::vector<std::string> Addresses(const TRecordingServer& browser) {
    std::vector<std::string> out;
    for (const TRecordedCall& call : browser.Calls())
        if (call.Member == "Navigate") out.push_back(VarToStr(call.Arguments.at(0)));
    return out;
}

TEST_F(LauncherTest, ShowAndRepeatAreTheWindowAndTheLeftClick) {
    SetSearchList("AltaVista=http://av/xxyyzz");
    RunInstanceRequest(*Form, {A::Repeat, ""});
    EXPECT_TRUE(Form->Visible()) << "no last search: the window";
    Form->Hide();
    RunInstanceRequest(*Form, {A::Show, ""});
    EXPECT_TRUE(Form->Visible());
    Form->Hide();

    Search("AltaVista", "first");
    Clipboard().SetAsText("second");
    RunInstanceRequest(*Form, {A::Repeat, ""});
    EXPECT_THAT(Addresses(Browser), ::testing::ElementsAre("http://av/first", "http://av/second"));
    EXPECT_FALSE(Form->Visible());
    EXPECT_TRUE(Headless.Reported.empty());
}

TEST_F(LauncherTest, SearchRunsTheEntryOfTheCaptionIgnoringCase) {
    SetSearchList("Same=http://first/xxyyzz\nSAME=http://second/xxyyzz\nOther=http://o/xxyyzz");
    Clipboard().SetAsText("cats");
    RunInstanceRequest(*Form, {A::Search, "sAmE"});
    EXPECT_THAT(Addresses(Browser), ::testing::ElementsAre("http://first/cats"));
    ASSERT_NE(Form->LastSearchItem, nullptr);
    EXPECT_EQ(Form->LastSearchItem->Caption(), "Same") << "the entry of the first line";
    EXPECT_EQ(Form->mnuSearch->DefaultItem(), Form->LastSearchItem);
    EXPECT_THAT(History(), ::testing::ElementsAre("cats"));
    EXPECT_EQ(Screen().OpenMenu, nullptr) << "no menu shows";

    // A caption that no line has: an error, and the last search stays.
    TMenuItem* last = Form->LastSearchItem;
    EXPECT_THROW(RunInstanceRequest(*Form, {A::Search, "Missing"}), Exception);
    EXPECT_EQ(Form->LastSearchItem, last);
    Clipboard().SetAsText("dogs");
    User().TrayLeftClick();
    EXPECT_THAT(Addresses(Browser), ::testing::ElementsAre("http://first/cats", "http://first/dogs"));
}

// The selected text takes the clipboard's place for this one search: it goes into the
// history and the entry becomes the default, while the left click and "repeat" go on
// taking the clipboard's text.
TEST_F(LauncherTest, SearchSelectionSearchesTheSelectedTextElseTheClipboard) {
    SetSearchList("AltaVista=http://av/xxyyzz\nDejaNews=http://dn/xxyyzz");
    Clipboard().SetAsText("copied");
    Screen().Selection = "selected";
    RunInstanceRequest(*Form, {A::SearchSelection, ""});
    EXPECT_TRUE(Form->Visible()) << "no search chosen yet: the window";
    EXPECT_TRUE(Addresses(Browser).empty());
    Form->Hide();

    RunInstanceRequest(*Form, {A::SearchSelection, "dejanews"});
    ASSERT_NE(Form->LastSearchItem, nullptr);
    EXPECT_EQ(Form->LastSearchItem->Caption(), "DejaNews");
    EXPECT_EQ(Form->mnuSearch->DefaultItem(), Form->LastSearchItem);
    Screen().Selection = std::string("second\0hidden", 13);
    RunInstanceRequest(*Form, {A::SearchSelection, ""});
    Screen().Selection = "";
    RunInstanceRequest(*Form, {A::SearchSelection, ""});
    Screen().Selection.reset();
    RunInstanceRequest(*Form, {A::SearchSelection, "AltaVista"});
    User().TrayLeftClick();
    EXPECT_THAT(Addresses(Browser),
                ::testing::ElementsAre("http://dn/selected", "http://dn/second", "http://dn/copied",
                                       "http://av/copied", "http://av/copied"));
    EXPECT_THAT(History(), ::testing::ElementsAre("copied", "second", "selected"));
    EXPECT_EQ(Clipboard().AsText(), "copied") << "the selection is not copied";
    EXPECT_FALSE(Form->Visible());

    EXPECT_THROW(RunInstanceRequest(*Form, {A::SearchSelection, "Missing"}), Exception);
    EXPECT_EQ(Addresses(Browser).size(), 5u);
    EXPECT_TRUE(Headless.Reported.empty());
}

TEST_F(LauncherTest, MenuOpensAtThePointerOrShowsTheSearchPage) {
    SetSearchList("AltaVista=http://av/xxyyzz");
    Search("AltaVista", "first");
    Screen().Cursor = {300, 200};
    RunInstanceRequest(*Form, {A::Menu, ""});
    ASSERT_EQ(Screen().OpenMenu, Form->mnuSearch);
    EXPECT_EQ(Screen().OpenMenuPoint.X, 300);
    EXPECT_EQ(Screen().OpenMenuPoint.Y, 200);
    EXPECT_THAT(User().MenuCaptions(), ::testing::ElementsAre("AltaVista", "-", "*&Properties", "&Exit"));
    EXPECT_EQ(Form->LastSearchItem, nullptr) << "opened as by the right click";
    User().ChooseMenuItem("AltaVista");
    EXPECT_EQ(Addresses(Browser).size(), 2u);

    Screen().MenuAtPointer = false;
    Form->PageControl1->SetActivePage(Form->TabSheet2);
    RunInstanceRequest(*Form, {A::Menu, ""});
    EXPECT_EQ(Screen().OpenMenu, nullptr);
    EXPECT_TRUE(Form->Visible());
    EXPECT_EQ(Form->PageControl1->ActivePage(), Form->TabSheet1);
    EXPECT_TRUE(Headless.Reported.empty());
}

} // namespace
} // namespace halvix
