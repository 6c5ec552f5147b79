// The check list box: states follow the items by position, code reaches the peer without
// a report, the user's tick comes back and reports OnClickCheck, and a header has no box.
#include <gtest/gtest.h>

#include "platform/core/Exception.h"
#include "platform/core/Strings.h"
#include "platform/forms/CheckListBox.h"
#include "platform/forms/Form.h"
#include "platform/widgetset/headless/HeadlessScope.h"

namespace halvix {
namespace {

using S = TCheckListItemState;

TEST(CheckListBox, StatesFollowTheItemsAndReachThePeer) {
    THeadlessScope scope;
    auto* form = new TForm(Application);
    auto* box = new TCheckListBox(form);
    box->SetParent(form);
    int clicks = 0;
    box->OnClickCheck = [&](TObject*) { ++clicks; };
    box->Items()->SetText("Group\nOne\nTwo");
    box->SetHeader(0, true);
    box->SetChecked(2, true); // before the peer exists: pushed with the rest
    form->Show();
    auto& peer = *box->PeerAs<THeadlessCheckListBoxPeer>();
    EXPECT_EQ(peer.Items, (std::vector<std::string>{"Group", "One", "Two"}));
    EXPECT_EQ(peer.States, (std::vector<S>{{false, true}, {false, false}, {true, false}}));

    box->SetChecked(1, true);
    EXPECT_TRUE(peer.States[1].Checked);
    scope.User.Check(*box, 2, false);
    EXPECT_FALSE(box->Checked(2));
    EXPECT_EQ(clicks, 1) << "code reports nothing, the user's tick does";
    EXPECT_THROW(scope.User.Check(*box, 0, true), Exception) << "a header has no box";

    box->Items()->Add("Three");
    EXPECT_EQ(peer.States, (std::vector<S>{{false, true}, {true, false}, {false, false}, {false, false}}));
    box->Items()->Delete(3);
    box->Items()->Delete(2);
    EXPECT_EQ(peer.Items.size(), 2u);
    EXPECT_THROW(box->Checked(2), EListError);
    EXPECT_THROW(box->SetChecked(-1, true), EListError);
}

} // namespace
} // namespace halvix
