// The search menu and the search: entries rebuilt from the search list at every opening,
// the address filled with the clipboard text, the history, the default item and the last
// search, and the browser object created once (with one retry) and driven in order.
#include "LauncherFixture.h"

#include "platform/forms/Button.h"
#include "platform/forms/CoolTrayIcon.h"
#include "platform/forms/Image.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/PopupMenu.h"

namespace halvix {
namespace {

using ::testing::ElementsAre;

// What one search asks of the browser object number Object.
std::string Navigated(const std::string& address, int object = 1) {
    std::string o = "#" + std::to_string(object);
    return o + " put StatusBar True\n" + o + " put FullScreen False\n" + o + " put Visible True\n" + o +
           " call Navigate(\"" + address + "\")\n";
}

TEST_F(LauncherTest, DefaultListGivesNineEntriesInReverseOrder) {
    EXPECT_THAT(OpenedMenu(), ElementsAre("shareware.com", "SoftSeek", "Webster", "MetaCrawler", "TechWeb",
                                          "Northern Lights Publications", "ExpediaMaps", "AltaVista",
                                          "DejaNews", "-", "*&Properties", "&Exit"));
    for (int i = 0; i < 9; ++i) {
        TMenuItem* entry = Form->mnuSearch->Items()->Items(i);
        EXPECT_EQ(entry->Tag(), 1);
        EXPECT_TRUE(entry->RadioItem());
        EXPECT_FALSE(entry->Checked());
        EXPECT_EQ(entry->GroupIndex(), 1);
        EXPECT_EQ(entry->Owner(), Form);
    }
}

TEST_F(LauncherTest, DefaultTemplatesAreAbsoluteHttpAddresses) {
    TStrings& lines = *Form->memSearch->Lines();
    ASSERT_EQ(lines.Count(), 9);
    for (int i = 0; i < lines.Count(); ++i) {
        std::string address = lines.ValueFromIndex(i);
        EXPECT_EQ(address.rfind("http://", 0), 0u) << address;
        EXPECT_EQ(address.find(' '), std::string::npos) << address;
        EXPECT_NE(address.find("xxyyzz"), std::string::npos) << address;
    }
    EXPECT_EQ(lines.Values("Webster"),
              "http://work.ucsd.edu:5141/cgi-bin/http_webster?isindex=xxyyzz&method=exact");
}

TEST_F(LauncherTest, MenuEntriesFollowTheList) {
    struct TCase {
        const char* List;
        std::vector<std::string> Menu;
    } cases[] = {
        {"", {"-", "*&Properties", "&Exit"}},
        {"no equals\n=no caption\nA=x=y\n\nB=", {"B", "A", "-", "*&Properties", "&Exit"}},
        {"Same=1\nSAME=2", {"SAME", "Same", "-", "*&Properties", "&Exit"}},
    };
    for (const TCase& c : cases) {
        SetSearchList(c.List);
        EXPECT_EQ(OpenedMenu(), c.Menu) << c.List;
        EXPECT_EQ(OpenedMenu(), c.Menu) << "opened twice: " << c.List;
    }
}

TEST_F(LauncherTest, SearchDrivesTheBrowserAndRecordsTheQuery) {
    SetSearchList("AltaVista=http://av/?q=xxyyzz");
    Search("AltaVista", "cats");
    EXPECT_EQ(Browser.Dump(), "create #1\n" + Navigated("http://av/?q=cats"));
    EXPECT_EQ(Form->LastSearchItem, Form->mnuSearch->Items()->Items(0));
    EXPECT_THAT(History(), ElementsAre("cats"));
    EXPECT_EQ(Form->cmbClipBoard->Text(), "") << "the box's edit text stays";
    EXPECT_THAT(OpenedMenu(), ElementsAre("AltaVista", "-", "*&Properties", "&Exit"));

    Browser.Clear();
    Search("AltaVista", "dogs"); // the same object, no second creation
    EXPECT_EQ(Browser.Dump(), Navigated("http://av/?q=dogs"));
    EXPECT_EQ(Browser.ObjectsCreated(), 1);
    EXPECT_TRUE(Headless.Reported.empty());
}

TEST_F(LauncherTest, AddressFromTemplateAndClipboard) {
    struct TCase {
        const char* Template;
        std::string Query;
        std::string Address;
    } cases[] = {
        {"http://s/?q=xxyyzz", "two words & #hash\r\nnext", "http://s/?q=two words & #hash\r\nnext"},
        {"http://s/fixed", "ignored", "http://s/fixed"},
        {"http://s/?q=XXYYZZ&r=xxyyzz", "a", "http://s/?q=XXYYZZ&r=a"},
        {"http://s/?a=xxyyzz&b=xxyyzz", "q", "http://s/?a=q&b=q"},
        {"http://s/?q=xxyyzz", "", "http://s/?q="},
        {"http://s/?q=xxyyzz&r=xxyyzz", "see xxyyzz here", "http://s/?q=see xxyyzz here&r=see xxyyzz here"},
    };
    for (const TCase& c : cases) {
        SetSearchList(std::string("S=") + c.Template);
        Browser.Clear();
        Search("S", c.Query);
        ASSERT_FALSE(Browser.Calls().empty());
        EXPECT_EQ(VarToStr(Browser.Calls().back().Arguments.at(0)), c.Address) << c.Template;
        EXPECT_EQ(History().front(), c.Query);
    }
    EXPECT_TRUE(Headless.Reported.empty());
}

// The query re-forms the placeholder with the template's text before it; the search fills
// the one placeholder once and ends.
TEST_F(LauncherTest, QueryThatReformsThePlaceholderFillsItOnce) {
    SetSearchList("x=xxyxxyyzz");
    Search("x", "yzzyzzxxyxxy");
    EXPECT_EQ(Browser.Dump(), "create #1\n" + Navigated("xxyyzzyzzxxyxxy"));
    EXPECT_THAT(History(), ElementsAre("yzzyzzxxyxxy"));
}

TEST_F(LauncherTest, EncodedPlaceholderGetsThePercentEncodedQuery) {
    SetSearchList("S=http://s/?q={xxyyzz}&raw=xxyyzz");
    Search("S", "C# tips");
    EXPECT_EQ(Browser.Dump(), "create #1\n" + Navigated("http://s/?q=C%23%20tips&raw=C# tips"));
    EXPECT_THAT(History(), ElementsAre("C# tips"));
}

TEST_F(LauncherTest, DuplicateCaptionsSearchWithTheFirstLine) {
    SetSearchList("Same=http://first/xxyyzz\nSAME=http://second/xxyyzz");
    Search("SAME", "q");
    Search("Same", "q");
    std::vector<std::string> addresses;
    for (const TRecordedCall& call : Browser.Calls())
        if (call.Member == "Navigate") addresses.push_back(VarToStr(call.Arguments.at(0)));
    EXPECT_THAT(addresses, ElementsAre("http://first/q", "http://first/q"));
}

TEST_F(LauncherTest, HistoryKeepsNewestSpellingAndItsBound) {
    SetSearchList("S=http://s/xxyyzz");
    Search("S", "Cats");
    Search("S", "dogs");
    Search("S", "CATS");
    EXPECT_THAT(History(), ElementsAre("CATS", "dogs"));

    struct TCase {
        int Before;
        int After;
    } cases[] = {{15, 15}, {20, 20}, {3, 4}};
    for (const TCase& c : cases) {
        TStrings& items = *Form->cmbClipBoard->Items();
        items.Clear();
        for (int i = 0; i < c.Before; ++i) items.Add("old" + std::to_string(i));
        Search("S", "fresh");
        EXPECT_EQ(items.Count(), c.After) << c.Before;
        EXPECT_EQ(items.Get(0), "fresh");
        EXPECT_EQ(items.Get(c.After - 1), "old" + std::to_string(c.After - 2)) << "the oldest went";
    }
}

TEST_F(LauncherTest, LeftClickRepeatsTheLastSearchUntilTheMenuOpens) {
    SetSearchList("AltaVista=http://av/xxyyzz\nOther=http://o/xxyyzz");
    Search("AltaVista", "first");
    Clipboard().SetAsText("second");
    Browser.Clear();
    User().TrayLeftClick();
    EXPECT_EQ(Browser.Dump(), Navigated("http://av/second"));
    EXPECT_FALSE(Form->Visible());

    // The template is looked up anew at every search.
    SetSearchList("AltaVista=http://changed/xxyyzz");
    Browser.Clear();
    Form->ShowWindow(); // not through the menu, which would forget the last search
    User().Click(*Form->imSearch);
    EXPECT_EQ(Browser.Dump(), Navigated("http://changed/second"));
    Form->Hide();

    // A double click after a search: the click, then the default item, both search.
    Browser.Clear();
    User().TrayDoubleClick();
    EXPECT_EQ(Browser.Dump(), Navigated("http://changed/second") + Navigated("http://changed/second"));

    User().TrayRightClick();
    EXPECT_EQ(Form->LastSearchItem, nullptr);
    EXPECT_TRUE(Form->mitProperties->Default());
    User().DismissMenu();
    Browser.Clear();
    User().TrayLeftClick();
    EXPECT_EQ(Browser.Dump(), "");
    EXPECT_TRUE(Form->Visible());
}

// The same rules where a StatusNotifier host draws the menu and reports activations: the
// list edited meanwhile shows at once, a choice searches with that entry, a menu closed
// without a choice still forgets the last search, and two quick activations are the
// click and the double click.
TEST_F(LauncherTest, OnAStatusNotifierHostTheMenuAndTheActivationsKeepTheRules) {
    std::chrono::steady_clock::time_point now;
    Form->ticMain->Activations().SetClock([&] { return now; });
    SetSearchList("AltaVista=http://av/xxyyzz");
    User().TrayHostOpensMenu();
    User().DismissMenu();
    SetSearchList("AltaVista=http://av/xxyyzz\nOther=http://o/xxyyzz");
    User().TrayHostOpensMenu();
    EXPECT_THAT(User().MenuCaptions(), ElementsAre("Other", "AltaVista", "-", "*&Properties", "&Exit"));
    Clipboard().SetAsText("first");
    User().ChooseMenuItem("Other");
    EXPECT_EQ(Browser.Dump(), "create #1\n" + Navigated("http://o/first"));

    Browser.Clear();
    Clipboard().SetAsText("second");
    User().TrayActivate();
    now += std::chrono::milliseconds(100);
    User().TrayActivate();
    EXPECT_EQ(Browser.Dump(), Navigated("http://o/second") + Navigated("http://o/second"));

    User().TrayHostOpensMenu();
    User().DismissMenu();
    Browser.Clear();
    now += std::chrono::seconds(5);
    User().TrayActivate();
    EXPECT_EQ(Browser.Dump(), "");
    EXPECT_TRUE(Form->Visible());
}

// Wayland: the right click cannot open the menu at the icon, so the window shows at the
// page whose search image opens it; nothing of the last search is forgotten.
TEST_F(LauncherTest, WithoutPlaceForTheMenuTheRightClickShowsTheSearchPage) {
    SetSearchList("AltaVista=http://av/xxyyzz");
    Search("AltaVista", "first");
    Screen().MenuAtPointer = false;
    Form->PageControl1->SetActivePage(Form->TabSheet2);
    User().TrayRightClick();
    EXPECT_EQ(Screen().OpenMenu, nullptr);
    EXPECT_TRUE(Form->Visible());
    EXPECT_EQ(Form->PageControl1->ActivePage(), Form->TabSheet1);
    EXPECT_NE(Form->LastSearchItem, nullptr);
}

TEST_F(LauncherTest, CaptionGoneFromTheListNavigatesToNothing) {
    SetSearchList("Gone=http://g/xxyyzz");
    Search("Gone", "q");
    SetSearchList("Other=http://o/xxyyzz");
    Browser.Clear();
    User().TrayLeftClick();
    EXPECT_EQ(Browser.Dump(), Navigated(""));
}

// Opening the menu creates the browser object and has it start ahead where the object
// can (a Prepare method); the search uses that object. A server without it is only created.
TEST_F(LauncherTest, OpeningTheMenuPreparesTheBrowser) {
    std::vector<TRecordedMember> members = TRecordingServer::BrowserMembers();
    members.push_back({"Prepare", true, 0});
    TRecordingServer preparing(members);
    TScopedOleServer use(BrowserClassName, preparing.Factory());
    SetSearchList("S=http://s/xxyyzz");
    OpenedMenu();
    EXPECT_EQ(preparing.Dump(), "create #1\n#1 call Prepare()\n");
    preparing.Clear();
    Search("S", "a");
    EXPECT_EQ(preparing.Dump(), "#1 call Prepare()\n" + Navigated("http://s/a"));
    EXPECT_EQ(preparing.ObjectsCreated(), 1);
    EXPECT_TRUE(Headless.Reported.empty());
    EXPECT_EQ(Browser.ObjectsCreated(), 0);
}

// Opening the menu tries once without a word (the browser starts while the user
// chooses); the search then tries twice and reports the second failure.
TEST_F(LauncherTest, BrowserCreationIsTriedTwicePerSearch) {
    SetSearchList("S=http://s/xxyyzz");
    Browser.FailCreations(2);
    Search("S", "a");
    EXPECT_EQ(Browser.Dump(), "create failed: Server execution failed\ncreate failed: Server execution "
                              "failed\ncreate #1\n" +
                                  Navigated("http://s/a"));
    EXPECT_TRUE(Headless.Reported.empty());

    Form->Browser = Variant();
    Browser.Clear();
    Browser.FailCreations(3, "Invalid class string");
    Search("S", "b");
    EXPECT_THAT(Headless.Reported, ElementsAre("Invalid class string"));
    EXPECT_TRUE(VarIsClear(Form->Browser));
    EXPECT_THAT(History(), ElementsAre("b", "a")) << "the history keeps the failed search";
    EXPECT_EQ(Form->LastSearchItem, Form->mnuSearch->Items()->Items(0));
    EXPECT_TRUE(Form->LastSearchItem->Default());

    Browser.Clear();
    User().TrayLeftClick(); // the next search tries again
    EXPECT_EQ(Browser.Dump(), "create #2\n" + Navigated("http://s/b", 2));
}

TEST_F(LauncherTest, FailedAutomationCallSkipsTheRestAndKeepsTheObject) {
    SetSearchList("S=http://s/xxyyzz");
    Browser.FailMember("FullScreen", "Window closed", 1);
    Search("S", "a");
    EXPECT_EQ(Browser.Dump(),
              "create #1\n#1 put StatusBar True\n#1 put FullScreen False failed: Window closed\n");
    EXPECT_THAT(Headless.Reported, ElementsAre("Window closed"));
    Browser.Clear();
    User().TrayLeftClick();
    EXPECT_EQ(Browser.Dump(), Navigated("http://s/a"));
}

TEST_F(LauncherTest, SearchRefusesASenderThatIsNoMenuItem) {
    EXPECT_THROW(Form->mitSearchClick(Form->btnOk), EInvalidCast);
    EXPECT_THROW(Form->mitSearchClick(nullptr), EInvalidCast);
    EXPECT_EQ(Browser.Dump(), "");
    EXPECT_TRUE(History().empty());
}

} // namespace
} // namespace halvix
