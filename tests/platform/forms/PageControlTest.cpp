// The page control: every page, shown or not, covers the display area so that the controls
// aligned on a hidden page keep true figures; choosing a tab shows its page, unless
// OnChanging refuses, and the peer's tab row follows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Strings.h"
#include "platform/forms/Form.h"
#include "platform/forms/Memo.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/Panel.h"
#include "platform/forms/TabSheet.h"
#include "platform/widgetset/headless/HeadlessScope.h"

#include "tests/support/FormsTestSupport.h"

namespace halvix {
namespace {

// A 300 x 200 page control with two pages; the second holds a memo filling what a
// bottom panel leaves.
struct TPages {
    TForm* Form = new TForm(Application);
    TPageControl* Pages = new TPageControl(Form);
    TTabSheet* First = new TTabSheet(Form);
    TTabSheet* Second = new TTabSheet(Form);
    TMemo* Memo = new TMemo(Form);
    TPanel* Bottom = new TPanel(Form);
    std::vector<std::string> Log;

    TPages() {
        Pages->SetBounds(0, 0, 300, 200);
        Pages->SetParent(Form);
        for (auto [sheet, caption] : {std::pair{First, "Search"}, std::pair{Second, "Customize"}}) {
            sheet->SetCaption(caption);
            sheet->SetPageControl(Pages);
        }
        Memo->SetAlign(alClient);
        Memo->SetParent(Second);
        Bottom->SetHeight(41);
        Bottom->SetAlign(alBottom);
        Bottom->SetParent(Second);
        Pages->OnChange = [this](TObject*) { Log.push_back("change"); };
    }
};

constexpr TBounds DisplayArea{4, 24, 292, 172};

TEST(PageControl, AHiddenPageAndItsAlignedControlsKeepTrueFigures) {
    THeadlessScope scope;
    TPages p;
    EXPECT_EQ(p.Pages->ActivePage(), p.First);
    EXPECT_FALSE(p.Second->Visible());
    EXPECT_EQ(p.First->BoundsRect(), DisplayArea);
    EXPECT_EQ(p.Second->BoundsRect(), DisplayArea);
    EXPECT_EQ(p.Memo->BoundsRect(), (TBounds{0, 0, 292, 131}));
    EXPECT_EQ(p.Bottom->BoundsRect(), (TBounds{0, 131, 292, 41}));
    p.Pages->SetBounds(0, 0, 400, 300);
    EXPECT_EQ(p.Memo->BoundsRect(), (TBounds{0, 0, 392, 231}));
}

TEST(PageControl, ChoosingATabShowsItsPage) {
    THeadlessScope scope;
    TPages p;
    p.Form->Show();
    auto* tabs = p.Pages->PeerAs<THeadlessPageControlPeer>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->Tabs, (std::vector<std::string>{"Search", "Customize"}));
    EXPECT_EQ(tabs->ActiveTab, 0);
    EXPECT_THROW(scope.User.Type(*p.Memo, "x"), EHeadlessError); // on the hidden page
    scope.User.SelectTab(*p.Pages, 1);
    EXPECT_EQ(p.Pages->ActivePage(), p.Second);
    EXPECT_FALSE(p.First->Visible());
    EXPECT_EQ(p.Log, std::vector<std::string>{"change"});
    scope.User.Type(*p.Memo, "x");
    EXPECT_EQ(p.Memo->Lines()->Text(), "x\r\n");
}

TEST(PageControl, ARefusedChangeKeepsThePageAndTheTab) {
    THeadlessScope scope;
    TPages p;
    p.Pages->OnChanging = [](TObject*, bool& allow) { allow = false; };
    p.Form->Show();
    scope.User.SelectTab(*p.Pages, 1);
    EXPECT_EQ(p.Pages->ActivePage(), p.First);
    EXPECT_EQ(p.Pages->PeerAs<THeadlessPageControlPeer>()->ActiveTab, 0);
    EXPECT_TRUE(p.Log.empty());
}

} // namespace
} // namespace halvix
