// The Qt peers follow their models, and the models follow what the user does to the peers.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include "ProbeForm.h"
#include "platform/core/Strings.h"
#include "platform/forms/CheckListBox.h"
#include "platform/forms/Font.h"
#include "platform/forms/Messages.h"
#include "platform/widgetset/qt/QtControlPeer.h"
#include "platform/widgetset/qt/QtPageControlPeer.h"
#include "tests/support/qt/QtScope.h"

namespace halvix {
namespace {

QWidget* WidgetOf(const TControl& control) {
    // A control whose peer is not a Qt one, or that has none yet, gives a null widget here instead
    // of a crash.
    TQtPeerState* peer = QtPeer(control.Peer());
    return peer ? peer->Widget() : nullptr;
}

template <class W>
W& ViewOf(const TControl& control) {
    // A dynamic_cast of null is null, so a missing widget and one of the wrong class both end in
    // the exception below. The test then fails with the control's name instead of following a bad
    // pointer.
    auto* widget = dynamic_cast<W*>(WidgetOf(control));
    if (!widget) throw std::runtime_error("no widget of the expected class for " + control.Name());
    return *widget;
}

std::string Geometry(const QWidget& w) {
    // For a window, pos() is the outer corner with the frame, while size() is the client area
    // without it. A child has no frame, and its geometry() is relative to its parent. The form
    // thus reads "100,80 400x300" although its model is 408 by 327.
    QRect r = w.isWindow() ? QRect(w.pos(), w.size()) : w.geometry();
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

std::string Text(const QString& text) { return text.toStdString(); }

// The tab bar is only a part of the page control's widget, so it is reached through that widget's
// own class.
QTabBar& TabsOf(const TPageControl& pages) { return *ViewOf<TQtPageControlWidget>(pages).Tabs; }

class QtPeers : public ::testing::Test {
protected:
    void SetUp() override {
        FForm = new TfrmProbe(Application);
        FForm->Show();
        // Lets the events queued by showing the form run, so that each test starts from a settled
        // window.
        FScope.Pump();
    }

    // Constructed with the fixture, before SetUp runs, so the scope is in place when the form is
    // made and shown.
    TQtScope FScope;
    TfrmProbe* FForm = nullptr;
};

// Checks the first state of the peers, before any change. The layout adds up from the description:
// the client area is 408 - 8 = 400 wide and 327 - 27 = 300 high. The bottom panel takes 40, so it
// starts at 260. The memo takes 0 to 60 and the splitter 60 to 65, which leaves 260 - 65 = 195 for
// the page control.
TEST_F(QtPeers, NewPeersShowWhatTheModelsHold) {
    // The client area is the outer size less the frame of a sizeable window (4, 23, 4, 4).
    struct Case {
        const char* What;
        std::string Expected;
        // A function rather than a value, so that a widget is looked up only when its case runs.
        std::function<std::string()> Actual;
    };
    const Case cases[] = {
        {"form title", "Probe", [&] { return Text(ViewOf<QWidget>(*FForm).windowTitle()); }},
        {"form geometry", "100,80 400x300", [&] { return Geometry(ViewOf<QWidget>(*FForm)); }},
        {"panel geometry", "0,260 400x40", [&] { return Geometry(ViewOf<QWidget>(*FForm->pnlBottom)); }},
        {"button text", "&Go", [&] { return Text(ViewOf<QPushButton>(*FForm->btnGo).text()); }},
        {"button geometry", "8,8 75x25", [&] { return Geometry(ViewOf<QWidget>(*FForm->btnGo)); }},
        {"button parent", "panel",
         [&] {
             // Compares the widgets themselves: the button must sit inside the panel's widget, as
             // its 8,8 is relative to the panel.
             return WidgetOf(*FForm->btnGo)->parentWidget() == WidgetOf(*FForm->pnlBottom) ? "panel"
                                                                                           : "other";
         }},
        {"memo text", "one\ntwo", [&] { return Text(ViewOf<QPlainTextEdit>(*FForm->memTop).toPlainText()); }},
        {"memo geometry", "0,0 400x60", [&] { return Geometry(ViewOf<QWidget>(*FForm->memTop)); }},
        {"splitter geometry", "0,60 400x5", [&] { return Geometry(ViewOf<QWidget>(*FForm->splTop)); }},
        {"page control geometry", "0,65 400x195",
         [&] { return Geometry(ViewOf<QWidget>(*FForm->pgcPages)); }},
        {"tabs", "One|Two@0",
         [&] {
             QTabBar& tabs = TabsOf(*FForm->pgcPages);
             return Text(tabs.tabText(0) + "|" + tabs.tabText(1)) + "@" + std::to_string(tabs.currentIndex());
         }},
        {"active sheet", "4,24 392x167 shown",
         [&] {
             // The sheet lies inside the page control, with 4 at the left, right and bottom and 24
             // at the top for the tabs: 400 - 8 = 392 and 195 - 28 = 167.
             QWidget& w = ViewOf<QWidget>(*FForm->tabOne);
             return Geometry(w) + (w.isVisible() ? " shown" : " hidden");
         }},
        {"other sheet", "hidden",
         [&] { return ViewOf<QWidget>(*FForm->tabTwo).isVisible() ? "shown" : "hidden"; }},
        {"combo items", "alpha|beta",
         [&] {
             return Text(ViewOf<QComboBox>(*FForm->cmbText).itemText(0) + "|" +
                         ViewOf<QComboBox>(*FForm->cmbText).itemText(1));
         }},
        {"combo editable", "editable",
         [&] { return ViewOf<QComboBox>(*FForm->cmbText).isEditable() ? "editable" : "fixed"; }},
        {"label text", "Note", [&] { return Text(ViewOf<QLabel>(*FForm->lblNote).text()); }},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Actual(), c.Expected) << c.What;
}

// Changes the models only and reads the widgets. The cases share one form and build on each other,
// so their order matters: the aligned child case changes nothing itself and checks the panel after
// the form bounds case, where 427 - 27 - 40 = 360. The combo items case likewise expects "beta",
// chosen one case earlier, to survive the added item. Hiding the form comes last, since it hides
// its children too.
TEST_F(QtPeers, PeersFollowLaterChangesOfTheModels) {
    struct Case {
        const char* What;
        std::function<void()> Change;
        std::string Expected;
        std::function<std::string()> Actual;
    };
    const Case cases[] = {
        {"caption", [&] { FForm->SetCaption("Renamed"); }, "Renamed",
         [&] { return Text(ViewOf<QWidget>(*FForm).windowTitle()); }},
        {"form bounds", [&] { FForm->SetBounds(120, 90, 508, 427); }, "120,90 500x400",
         [&] { return Geometry(ViewOf<QWidget>(*FForm)); }},
        {"aligned child after resize", [] {}, "0,360 500x40",
         [&] { return Geometry(ViewOf<QWidget>(*FForm->pnlBottom)); }},
        {"button caption", [&] { FForm->btnGo->SetCaption("&Run"); }, "&Run",
         [&] { return Text(ViewOf<QPushButton>(*FForm->btnGo).text()); }},
        {"button disabled", [&] { FForm->btnGo->SetEnabled(false); }, "disabled",
         [&] { return ViewOf<QWidget>(*FForm->btnGo).isEnabled() ? "enabled" : "disabled"; }},
        {"combo item index", [&] { FForm->cmbText->SetItemIndex(1); }, "beta@1",
         [&] {
             auto& box = ViewOf<QComboBox>(*FForm->cmbText);
             return Text(box.currentText()) + "@" + std::to_string(box.currentIndex());
         }},
        {"combo items", [&] { FForm->cmbText->Items()->Add("gamma"); }, "3 beta",
         [&] {
             auto& box = ViewOf<QComboBox>(*FForm->cmbText);
             return std::to_string(box.count()) + " " + Text(box.currentText());
         }},
        {"memo lines", [&] { FForm->memTop->Lines()->Add("three"); }, "one\ntwo\nthree",
         [&] { return Text(ViewOf<QPlainTextEdit>(*FForm->memTop).toPlainText()); }},
        {"memo read-only", [&] { FForm->memTop->SetReadOnly(true); }, "read-only",
         [&] { return ViewOf<QPlainTextEdit>(*FForm->memTop).isReadOnly() ? "read-only" : "editable"; }},
        {"active page", [&] { FForm->pgcPages->SetActivePage(FForm->tabTwo); }, "1 hidden shown",
         [&] {
             return std::to_string(TabsOf(*FForm->pgcPages).currentIndex()) +
                    (ViewOf<QWidget>(*FForm->tabOne).isVisible() ? " shown" : " hidden") +
                    (ViewOf<QWidget>(*FForm->tabTwo).isVisible() ? " shown" : " hidden");
         }},
        {"label hidden", [&] { FForm->lblNote->Hide(); }, "hidden",
         [&] { return ViewOf<QWidget>(*FForm->lblNote).isVisibleTo(WidgetOf(*FForm)) ? "shown" : "hidden"; }},
        {"bold font", [&] { FForm->btnGo->Font()->SetStyle(TFontStyles{fsBold}); }, "bold",
         [&] { return ViewOf<QWidget>(*FForm->btnGo).font().bold() ? "bold" : "regular"; }},
        {"form hidden", [&] { FForm->Hide(); }, "hidden",
         [&] { return ViewOf<QWidget>(*FForm).isVisible() ? "shown" : "hidden"; }},
    };
    for (const Case& c : cases) {
        c.Change();
        // Some changes may reach the widget only through queued events, so the loop runs before
        // the widget is read.
        FScope.Pump();
        EXPECT_EQ(c.Actual(), c.Expected) << c.What;
    }
    // Errors raised while events were handled are collected in the scope instead of failing the
    // test by themselves.
    EXPECT_TRUE(FScope.Reported.empty());
}

// The opposite direction: the window moves and the model must follow. Qt's resize sets the client
// size and the model holds the outer one, so 500 by 400 becomes 500 + 8 = 508 by 400 + 27 = 427.
TEST_F(QtPeers, MovingAndResizingTheWindowReachTheModel) {
    QWidget& window = ViewOf<QWidget>(*FForm);
    window.move(150, 120);
    FScope.Pump();
    window.resize(500, 400);
    FScope.Pump();
    EXPECT_EQ(FForm->BoundsRect(), (TBounds{150, 120, 508, 427}));
    // The model lays its children out again for the new size.
    EXPECT_EQ(FForm->pnlBottom->BoundsRect(), (TBounds{0, 360, 500, 40}));
    // The new layout must also come back to the child's widget, not stop at the model.
    EXPECT_EQ(Geometry(ViewOf<QWidget>(*FForm->pnlBottom)), "0,360 500x40");
}

// Keys go to the focused box, which passes them to its edit field.
TEST_F(QtPeers, TypingInTheComboBoxReportsEachKeyThenTheText) {
    QComboBox& box = ViewOf<QComboBox>(*FForm->cmbText);
    // The edit field is kept to check at the end that the widget shows the same text as the model.
    QLineEdit& edit = *box.lineEdit();
    box.setFocus();
    QTest::keyClicks(&box, "ab");
    EXPECT_EQ(FForm->cmbText->Text(), "ab");
    // The key event comes before the change it causes, and the text is already updated when the
    // change is reported.
    EXPECT_EQ(FForm->Log, (std::vector<std::string>{"key:a", "change:a", "key:b", "change:ab"}));

    // A key that the handler swallows changes nothing; one it replaces is typed instead.
    FForm->Log.clear();
    // The optional holds a value here, so the handler replaces the key with '\0'. "key:c" is
    // logged, but no change follows.
    FForm->KeyReplacement = '\0';
    QTest::keyClicks(&box, "c");
    FForm->KeyReplacement = 'Z';
    QTest::keyClicks(&box, "d");
    EXPECT_EQ(FForm->cmbText->Text(), "abZ");
    // The log shows the typed d, because the handler records the key before it replaces it; the
    // change shows the Z that was put in.
    EXPECT_EQ(FForm->Log, (std::vector<std::string>{"key:c", "key:d", "change:abZ"}));
    EXPECT_EQ(Text(edit.text()), "abZ");
}

TEST_F(QtPeers, ChoosingAComboBoxItemSetsTextAndIndex) {
    QComboBox& box = ViewOf<QComboBox>(*FForm->cmbText);
    box.setFocus();
    // Nothing is chosen at first, so the first press goes to item 0 and the second to item 1. The
    // arrow keys give changes but no "key:" entries, as they type no character.
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(FForm->cmbText->ItemIndex(), 1);
    EXPECT_EQ(FForm->cmbText->Text(), "beta");
    EXPECT_EQ(FForm->Log, (std::vector<std::string>{"change:alpha", "change:beta"}));
}

TEST_F(QtPeers, EnterInTheComboBoxIsAKeyAndNoChoice) {
    // Setting the text from code is not logged as a change. The text equals item 0 on purpose:
    // Enter in an editable QComboBox can select a matching item, and the index must still be -1
    // afterwards.
    FForm->cmbText->SetText("alpha");
    QComboBox& box = ViewOf<QComboBox>(*FForm->cmbText);
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(FForm->Log, (std::vector<std::string>{"key:\r"}));
    EXPECT_EQ(FForm->cmbText->ItemIndex(), -1);
}

TEST_F(QtPeers, TypingInTheMemoChangesItsLines) {
    QPlainTextEdit& memo = ViewOf<QPlainTextEdit>(*FForm->memTop);
    memo.setFocus();
    // Without this the typing would go in where the cursor stands, not after "two".
    memo.moveCursor(QTextCursor::End);
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClicks(&memo, "3");
    EXPECT_EQ(FForm->memTop->Lines()->Count(), 3);
    // The model ends each line, the last one included, with a carriage return and line feed,
    // whereas the widget's own text separates lines with a single "\n".
    EXPECT_EQ(FForm->memTop->Text(), "one\r\ntwo\r\n3\r\n");
}

TEST_F(QtPeers, CheckListItemsShowTheirStatesAndTicksReachTheModel) {
    // This box is made by code, not by the description, so it needs both an owner and a parent
    // before it gets a widget on the sheet.
    auto* box = new TCheckListBox(FForm);
    box->SetParent(FForm->tabOne);
    box->Items()->SetText("Group\nOne\nTwo");
    box->SetHeader(0, true);
    box->SetChecked(2, true);
    int clicks = 0;
    // Set after the first SetChecked, and counts only the reports of the event from here on.
    box->OnClickCheck = [&](TObject*) { ++clicks; };
    FScope.Pump();
    QListWidget& list = ViewOf<QListWidget>(*box);
    ASSERT_EQ(list.count(), 3);
    // A header is no choice: its item cannot be ticked and stands out in bold.
    EXPECT_FALSE(list.item(0)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(list.item(0)->font().bold());
    EXPECT_EQ(list.item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(list.item(2)->checkState(), Qt::Checked);
    list.item(1)->setCheckState(Qt::Checked); // what the user's click on the box does
    EXPECT_TRUE(box->Checked(1));
    EXPECT_EQ(clicks, 1);
    // A change from code updates the item at once, without the loop, and must not count as a
    // click, so the counter stays at 1.
    box->SetChecked(2, false);
    EXPECT_EQ(list.item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(clicks, 1);
}

TEST_F(QtPeers, ClickingATabShowsItsSheet) {
    QTabBar& tabs = TabsOf(*FForm->pgcPages);
    // The point is taken from the tab's own rectangle, so the test does not depend on the width of
    // the captions.
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(1).center());
    EXPECT_EQ(FForm->pgcPages->ActivePage(), FForm->tabTwo);
    EXPECT_FALSE(ViewOf<QWidget>(*FForm->tabOne).isVisible());
    EXPECT_TRUE(ViewOf<QWidget>(*FForm->tabTwo).isVisible());
}

TEST_F(QtPeers, DraggingTheSplitterResizesTheControlAboveIt) {
    QWidget& bar = ViewOf<QWidget>(*FForm->splTop);
    // The points are in the bar's own coordinates. The drag goes from 2 to 32, which is 30 down,
    // so the memo grows from 60 to 90 and the bar follows to 90.
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(10, 2));
    QTest::mouseMove(&bar, QPoint(10, 32));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(10, 32));
    EXPECT_EQ(FForm->memTop->Height(), 90);
    EXPECT_EQ(Geometry(ViewOf<QWidget>(*FForm->memTop)), "0,0 400x90");
    EXPECT_EQ(Geometry(bar), "0,90 400x5");
}

TEST_F(QtPeers, TheCloseBoxSendsTheCloseMessage) {
    // The message procedure sees the close box's WM_CLOSE; the form then closes (hides).
    std::vector<UINT> seen;
    HWND window = FForm->Handle();
    WNDPROC saved = GetWindowProc(window);
    // The hook notes each message and hands it to the saved procedure, so the form still closes as
    // usual. It captures local variables by reference and must not outlive this test.
    WNDPROC hook = MakeObjectInstance([&](TMessage& m) {
        seen.push_back(m.Msg);
        m.Result = CallWindowProc(saved, window, m.Msg, m.WParam, m.LParam);
    });
    SetWindowProc(window, hook);
    ViewOf<QWidget>(*FForm).close();
    FScope.Pump();
    // Exactly one message: a close that was sent twice, or a different message on the way, would
    // fail here.
    EXPECT_EQ(seen, std::vector<UINT>{WM_CLOSE});
    EXPECT_FALSE(FForm->Visible());
    EXPECT_FALSE(ViewOf<QWidget>(*FForm).isVisible());
    // The old procedure goes back before the hook is freed; otherwise the window would be left
    // with a procedure that no longer exists.
    SetWindowProc(window, saved);
    FreeObjectInstance(hook);
}

TEST_F(QtPeers, MinimisingTheWindowReachesTheModel) {
    ViewOf<QWidget>(*FForm).showMinimized();
    FScope.Pump();
    EXPECT_EQ(FForm->WindowState(), wsMinimized);
    // The way back starts at the model, and the widget must have followed by the time the call
    // returns.
    FForm->Restore();
    EXPECT_FALSE(ViewOf<QWidget>(*FForm).isMinimized());
}

TEST_F(QtPeers, ADockedFormIsAChildWidgetAndComesBackAsAWindow) {
    auto* docked = new TfrmProbe(Application);
    // Without a border there is no frame to deduct, so the widget's size equals the model's: 300
    // by 200 below stays 300 by 200.
    docked->SetBorderStyle(bsNone);
    docked->SetParent(FForm->tabTwo);
    docked->SetAlign(alClient);
    docked->Show();
    FScope.Pump();
    QWidget& view = ViewOf<QWidget>(*docked);
    EXPECT_FALSE(view.isWindow());
    EXPECT_EQ(view.parentWidget(), WidgetOf(*FForm->tabTwo));
    // Aligned to the client area, the docked form must fill the sheet, whose size is taken from
    // the model instead of being written out.
    EXPECT_EQ(Geometry(view), "0,0 " + std::to_string(FForm->tabTwo->Width()) + "x" +
                                  std::to_string(FForm->tabTwo->Height()));

    docked->SetParent(nullptr);
    docked->SetBounds(30, 40, 300, 200);
    FScope.Pump();
    // The widget is looked up again instead of using view, so the check holds even if the change
    // of parent made a new one.
    EXPECT_TRUE(ViewOf<QWidget>(*docked).isWindow());
    EXPECT_TRUE(ViewOf<QWidget>(*docked).isVisible());
    EXPECT_EQ(Geometry(ViewOf<QWidget>(*docked)), "30,40 300x200");
}

} // namespace
} // namespace halvix
