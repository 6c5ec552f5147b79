// Peers on demand: a form and its controls keep their whole state in the models; the
// widgetset makes the peers when the form is first shown (or when asked), pushes that
// state into them, and keeps them while the form is hidden again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Strings.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Font.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Memo.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/TabSheet.h"
#include "platform/widgetset/headless/HeadlessScope.h"

#include "tests/support/FormsTestSupport.h"

namespace halvix {
namespace {

// A form set up wholly while hidden: two pages, a combo box with a selection on the
// first, a memo on the second, a label in a font of its own on the form.
struct TSettledForm {
    TForm* Form = new TForm(Application);
    TPageControl* Pages = new TPageControl(Form);
    TTabSheet* Search = new TTabSheet(Form);
    TTabSheet* Customize = new TTabSheet(Form);
    TComboBox* Combo = new TComboBox(Form);
    TMemo* Memo = new TMemo(Form);
    TLabel* Label = new TLabel(Form);

    TSettledForm() {
        Form->SetBounds(40, 30, 400, 300);
        Form->SetCaption("Settled");
        Pages->SetBounds(0, 0, 380, 240);
        Pages->SetParent(Form);
        for (auto [sheet, caption] : {std::pair{Search, "Search"}, std::pair{Customize, "Customize"}}) {
            sheet->SetCaption(caption);
            sheet->SetPageControl(Pages);
        }
        Pages->SetActivePage(Customize);
        Combo->SetParent(Search);
        Combo->SetBounds(8, 10, 200, 21);
        Combo->Items()->SetText("one\r\ntwo\r\nthree\r\n");
        Combo->SetItemIndex(1);
        Memo->SetParent(Customize);
        Memo->SetBounds(4, 4, 300, 100);
        Memo->Lines()->SetText("a=b\r\nc=d\r\n");
        Label->SetParent(Form);
        Label->SetBounds(8, 250, 120, 13);
        Label->SetCaption("Note:");
        Label->Font()->SetName("Courier New");
        Label->Font()->SetHeight(-15);
        Form->HandleNeeded(); // a handle is the window's message procedure, not a peer
    }

    std::vector<TControl*> All() const { return {Form, Pages, Search, Customize, Combo, Memo, Label}; }
};

TEST(PeersOnDemand, AHiddenFormHasNoPeers) {
    THeadlessScope scope;
    TSettledForm f;
    for (TControl* control : f.All()) EXPECT_FALSE(control->HasPeer()) << control->ClassName();
}

TEST(PeersOnDemand, ShowingMakesThePeersWithTheWholeState) {
    THeadlessScope scope;
    TSettledForm f;
    f.Form->Show();
    for (TControl* control : f.All()) ASSERT_TRUE(control->HasPeer()) << control->ClassName();
    EXPECT_EQ(FormPeer(*f.Form).Bounds, (TBounds{40, 30, 400, 300}));
    EXPECT_EQ(FormPeer(*f.Form).Text, "Settled");
    EXPECT_TRUE(FormPeer(*f.Form).Visible);
    auto* tabs = f.Pages->PeerAs<THeadlessPageControlPeer>();
    EXPECT_EQ(tabs->Tabs, (std::vector<std::string>{"Search", "Customize"}));
    EXPECT_EQ(tabs->ActiveTab, 1);
    auto* combo = f.Combo->PeerAs<THeadlessComboBoxPeer>();
    EXPECT_EQ(combo->Items, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(combo->ItemIndex, 1);
    EXPECT_EQ(combo->Bounds, (TBounds{8, 10, 200, 21}));
    EXPECT_EQ(combo->ParentPeer, HeadlessState(f.Search->Peer()));
    EXPECT_FALSE(combo->OnScreen()) << "its page is not the active one";
    auto* memo = f.Memo->PeerAs<THeadlessMemoPeer>();
    EXPECT_EQ(memo->Text, "a=b\r\nc=d\r\n");
    EXPECT_TRUE(memo->OnScreen());
    auto* label = f.Label->PeerAs<THeadlessLabelPeer>();
    EXPECT_EQ(label->Text, "Note:");
    EXPECT_EQ(label->FontName, "Courier New");
    EXPECT_EQ(label->FontHeight, -15);
}

TEST(PeersOnDemand, AFormHiddenAgainKeepsItsPeers) {
    THeadlessScope scope;
    TSettledForm f;
    f.Form->Show();
    TControlPeer* form = f.Form->Peer();
    TControlPeer* memo = f.Memo->Peer();
    f.Form->Hide();
    EXPECT_EQ(f.Form->Peer(), form);
    EXPECT_EQ(f.Memo->Peer(), memo);
    EXPECT_FALSE(FormPeer(*f.Form).Visible);
    f.Memo->Lines()->SetText("changed\r\n"); // a hidden form's peers still follow their models
    EXPECT_EQ(f.Memo->PeerAs<THeadlessMemoPeer>()->Text, "changed\r\n");
    f.Form->Show();
    EXPECT_EQ(f.Form->Peer(), form);
}

TEST(PeersOnDemand, AskingForAControlsPeerMakesTheWholeWindow) {
    THeadlessScope scope;
    TSettledForm f;
    f.Label->PeerNeeded();
    for (TControl* control : f.All()) EXPECT_TRUE(control->HasPeer()) << control->ClassName();
    EXPECT_FALSE(FormPeer(*f.Form).Visible);
}

} // namespace
} // namespace halvix
