// The memo: its text is its lines; what code writes reaches the peer, what the user types
// comes back and reports OnChange, and what an OnChange handler writes in answer to the
// user is shown too.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Strings.h"
#include "platform/forms/Form.h"
#include "platform/forms/Memo.h"
#include "platform/widgetset/headless/HeadlessScope.h"

namespace halvix {
namespace {

struct TMemoOnForm {
    TForm* Form = new TForm(Application);
    TMemo* Memo = new TMemo(Form);
    int Changes = 0;

    TMemoOnForm() {
        Memo->SetParent(Form);
        Memo->OnChange = [this](TObject*) { ++Changes; };
        Form->Show();
    }
    THeadlessMemoPeer& Peer() { return *Memo->PeerAs<THeadlessMemoPeer>(); }
};

TEST(Memo, TextWrittenByCodeReachesThePeerAndReportsAChange) {
    THeadlessScope scope;
    TMemoOnForm m;
    m.Memo->Lines()->Add("AltaVista=http://x/?q=xxyyzz");
    m.Memo->SetText("a\nb");
    EXPECT_EQ(m.Peer().Text, "a\r\nb\r\n");
    EXPECT_EQ(m.Memo->Lines()->Count(), 2);
    EXPECT_EQ(m.Changes, 2);
    m.Memo->SetReadOnly(true);
    EXPECT_TRUE(m.Peer().ReadOnly);
}

TEST(Memo, TypingComesBackAsLines) {
    THeadlessScope scope;
    TMemoOnForm m;
    scope.User.Type(*m.Memo, "ab\rc");
    EXPECT_EQ(m.Memo->Lines()->Count(), 2);
    EXPECT_EQ(m.Memo->Lines()->Get(1), "c");
    EXPECT_EQ(m.Changes, 4);
    scope.User.Paste(*m.Memo, "x\r\ny\r\nz");
    EXPECT_EQ(m.Memo->Text(), "x\r\ny\r\nz\r\n");
}

TEST(Memo, WhatOnChangeWritesInAnswerToTheUserIsShown) {
    THeadlessScope scope;
    TMemoOnForm m;
    m.Memo->OnChange = [&m](TObject*) {
        if (m.Memo->Text() != "fixed\r\n") m.Memo->SetText("fixed");
    };
    scope.User.Paste(*m.Memo, "typed");
    EXPECT_EQ(m.Memo->Text(), "fixed\r\n");
    EXPECT_EQ(m.Peer().Text, "fixed\r\n");
    // The next change by code is shown as well.
    m.Memo->OnChange = nullptr;
    m.Memo->SetText("later");
    EXPECT_EQ(m.Peer().Text, "later\r\n");
}

} // namespace
} // namespace halvix
