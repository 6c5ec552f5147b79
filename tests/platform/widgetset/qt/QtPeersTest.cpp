// The Qt peers follow their models, and the models follow what the user does to the peers.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include "ProbeForm.h"
#include "platform/core/Strings.h"
#include "platform/forms/Font.h"
#include "platform/forms/Messages.h"
#include "platform/widgetset/qt/QtControlPeer.h"
#include "platform/widgetset/qt/QtPageControlPeer.h"
#include "tests/support/qt/QtScope.h"

namespace halvix {
namespace {

QWidget* WidgetOf(const TControl& control) {
    TQtPeerState* peer = QtPeer(control.Peer());
    return peer ? peer->Widget() : nullptr;
}

template <class W>
W& ViewOf(const TControl& control) {
    auto* widget = dynamic_cast<W*>(WidgetOf(control));
    if (!widget) throw std::runtime_error("no widget of the expected class for " + control.Name());
    return *widget;
}

std::string Geometry(const QWidget& w) {
    QRect r = w.isWindow() ? QRect(w.pos(), w.size()) : w.geometry();
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

std::string Text(const QString& text) { return text.toStdString(); }

QTabBar& TabsOf(const TPageControl& pages) { return *ViewOf<TQtPageControlWidget>(pages).Tabs; }

class QtPeers : public ::testing::Test {
protected:
    void SetUp() override {
        Form = new TfrmProbe(Application);
        Form->Show();
        Scope.Pump();
    }

    TQtScope Scope;
    TfrmProbe* Form = nullptr;
};

TEST_F(QtPeers, NewPeersShowWhatTheModelsHold) {
    // The client area is the outer size less the frame of a sizeable window (4, 23, 4, 4).
    struct Case {
        const char* What;
        std::string Expected;
        std::function<std::string()> Actual;
    };
    const Case cases[] = {
        {"form title", "Probe", [&] { return Text(ViewOf<QWidget>(*Form).windowTitle()); }},
        {"form geometry", "100,80 400x300", [&] { return Geometry(ViewOf<QWidget>(*Form)); }},
        {"panel geometry", "0,260 400x40", [&] { return Geometry(ViewOf<QWidget>(*Form->pnlBottom)); }},
        {"button text", "&Go", [&] { return Text(ViewOf<QPushButton>(*Form->btnGo).text()); }},
        {"button geometry", "8,8 75x25", [&] { return Geometry(ViewOf<QWidget>(*Form->btnGo)); }},
        {"button parent", "panel",
         [&] {
             return WidgetOf(*Form->btnGo)->parentWidget() == WidgetOf(*Form->pnlBottom) ? "panel" : "other";
         }},
        {"memo text", "one\ntwo", [&] { return Text(ViewOf<QPlainTextEdit>(*Form->memTop).toPlainText()); }},
        {"memo geometry", "0,0 400x60", [&] { return Geometry(ViewOf<QWidget>(*Form->memTop)); }},
        {"splitter geometry", "0,60 400x5", [&] { return Geometry(ViewOf<QWidget>(*Form->splTop)); }},
        {"page control geometry", "0,65 400x195", [&] { return Geometry(ViewOf<QWidget>(*Form->pgcPages)); }},
        {"tabs", "One|Two@0",
         [&] {
             QTabBar& tabs = TabsOf(*Form->pgcPages);
             return Text(tabs.tabText(0) + "|" + tabs.tabText(1)) + "@" + std::to_string(tabs.currentIndex());
         }},
        {"active sheet", "4,24 392x167 shown",
         [&] {
             QWidget& w = ViewOf<QWidget>(*Form->tabOne);
             return Geometry(w) + (w.isVisible() ? " shown" : " hidden");
         }},
        {"other sheet", "hidden",
         [&] { return ViewOf<QWidget>(*Form->tabTwo).isVisible() ? "shown" : "hidden"; }},
        {"combo items", "alpha|beta",
         [&] {
             return Text(ViewOf<QComboBox>(*Form->cmbText).itemText(0) + "|" +
                         ViewOf<QComboBox>(*Form->cmbText).itemText(1));
         }},
        {"combo editable", "editable",
         [&] { return ViewOf<QComboBox>(*Form->cmbText).isEditable() ? "editable" : "fixed"; }},
        {"label text", "Note", [&] { return Text(ViewOf<QLabel>(*Form->lblNote).text()); }},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Actual(), c.Expected) << c.What;
}

TEST_F(QtPeers, PeersFollowLaterChangesOfTheModels) {
    struct Case {
        const char* What;
        std::function<void()> Change;
        std::string Expected;
        std::function<std::string()> Actual;
    };
    const Case cases[] = {
        {"caption", [&] { Form->SetCaption("Renamed"); }, "Renamed",
         [&] { return Text(ViewOf<QWidget>(*Form).windowTitle()); }},
        {"form bounds", [&] { Form->SetBounds(120, 90, 508, 427); }, "120,90 500x400",
         [&] { return Geometry(ViewOf<QWidget>(*Form)); }},
        {"aligned child after resize", [] {}, "0,360 500x40",
         [&] { return Geometry(ViewOf<QWidget>(*Form->pnlBottom)); }},
        {"button caption", [&] { Form->btnGo->SetCaption("&Run"); }, "&Run",
         [&] { return Text(ViewOf<QPushButton>(*Form->btnGo).text()); }},
        {"button disabled", [&] { Form->btnGo->SetEnabled(false); }, "disabled",
         [&] { return ViewOf<QWidget>(*Form->btnGo).isEnabled() ? "enabled" : "disabled"; }},
        {"combo item index", [&] { Form->cmbText->SetItemIndex(1); }, "beta@1",
         [&] {
             auto& box = ViewOf<QComboBox>(*Form->cmbText);
             return Text(box.currentText()) + "@" + std::to_string(box.currentIndex());
         }},
        {"combo items", [&] { Form->cmbText->Items()->Add("gamma"); }, "3 beta",
         [&] {
             auto& box = ViewOf<QComboBox>(*Form->cmbText);
             return std::to_string(box.count()) + " " + Text(box.currentText());
         }},
        {"memo lines", [&] { Form->memTop->Lines()->Add("three"); }, "one\ntwo\nthree",
         [&] { return Text(ViewOf<QPlainTextEdit>(*Form->memTop).toPlainText()); }},
        {"memo read-only", [&] { Form->memTop->SetReadOnly(true); }, "read-only",
         [&] { return ViewOf<QPlainTextEdit>(*Form->memTop).isReadOnly() ? "read-only" : "editable"; }},
        {"active page", [&] { Form->pgcPages->SetActivePage(Form->tabTwo); }, "1 hidden shown",
         [&] {
             return std::to_string(TabsOf(*Form->pgcPages).currentIndex()) +
                    (ViewOf<QWidget>(*Form->tabOne).isVisible() ? " shown" : " hidden") +
                    (ViewOf<QWidget>(*Form->tabTwo).isVisible() ? " shown" : " hidden");
         }},
        {"label hidden", [&] { Form->lblNote->Hide(); }, "hidden",
         [&] { return ViewOf<QWidget>(*Form->lblNote).isVisibleTo(WidgetOf(*Form)) ? "shown" : "hidden"; }},
        {"bold font", [&] { Form->btnGo->Font()->SetStyle(TFontStyles{fsBold}); }, "bold",
         [&] { return ViewOf<QWidget>(*Form->btnGo).font().bold() ? "bold" : "regular"; }},
        {"form hidden", [&] { Form->Hide(); }, "hidden",
         [&] { return ViewOf<QWidget>(*Form).isVisible() ? "shown" : "hidden"; }},
    };
    for (const Case& c : cases) {
        c.Change();
        Scope.Pump();
        EXPECT_EQ(c.Actual(), c.Expected) << c.What;
    }
    EXPECT_TRUE(Scope.Reported.empty());
}

TEST_F(QtPeers, MovingAndResizingTheWindowReachTheModel) {
    QWidget& window = ViewOf<QWidget>(*Form);
    window.move(150, 120);
    Scope.Pump();
    window.resize(500, 400);
    Scope.Pump();
    EXPECT_EQ(Form->BoundsRect(), (TBounds{150, 120, 508, 427}));
    // The model lays its children out again for the new size.
    EXPECT_EQ(Form->pnlBottom->BoundsRect(), (TBounds{0, 360, 500, 40}));
    EXPECT_EQ(Geometry(ViewOf<QWidget>(*Form->pnlBottom)), "0,360 500x40");
}

// Keys go to the focused box, which passes them to its edit field.
TEST_F(QtPeers, TypingInTheComboBoxReportsEachKeyThenTheText) {
    QComboBox& box = ViewOf<QComboBox>(*Form->cmbText);
    QLineEdit& edit = *box.lineEdit();
    box.setFocus();
    QTest::keyClicks(&box, "ab");
    EXPECT_EQ(Form->cmbText->Text(), "ab");
    EXPECT_EQ(Form->Log, (std::vector<std::string>{"key:a", "change:a", "key:b", "change:ab"}));

    // A key that the handler swallows changes nothing; one it replaces is typed instead.
    Form->Log.clear();
    Form->KeyReplacement = '\0';
    QTest::keyClicks(&box, "c");
    Form->KeyReplacement = 'Z';
    QTest::keyClicks(&box, "d");
    EXPECT_EQ(Form->cmbText->Text(), "abZ");
    EXPECT_EQ(Form->Log, (std::vector<std::string>{"key:c", "key:d", "change:abZ"}));
    EXPECT_EQ(Text(edit.text()), "abZ");
}

TEST_F(QtPeers, ChoosingAComboBoxItemSetsTextAndIndex) {
    QComboBox& box = ViewOf<QComboBox>(*Form->cmbText);
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(Form->cmbText->ItemIndex(), 1);
    EXPECT_EQ(Form->cmbText->Text(), "beta");
    EXPECT_EQ(Form->Log, (std::vector<std::string>{"change:alpha", "change:beta"}));
}

TEST_F(QtPeers, EnterInTheComboBoxIsAKeyAndNoChoice) {
    Form->cmbText->SetText("alpha");
    QComboBox& box = ViewOf<QComboBox>(*Form->cmbText);
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(Form->Log, (std::vector<std::string>{"key:\r"}));
    EXPECT_EQ(Form->cmbText->ItemIndex(), -1);
}

TEST_F(QtPeers, TypingInTheMemoChangesItsLines) {
    QPlainTextEdit& memo = ViewOf<QPlainTextEdit>(*Form->memTop);
    memo.setFocus();
    memo.moveCursor(QTextCursor::End);
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClicks(&memo, "3");
    EXPECT_EQ(Form->memTop->Lines()->Count(), 3);
    EXPECT_EQ(Form->memTop->Text(), "one\r\ntwo\r\n3\r\n");
}

TEST_F(QtPeers, ClickingATabShowsItsSheet) {
    QTabBar& tabs = TabsOf(*Form->pgcPages);
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(1).center());
    EXPECT_EQ(Form->pgcPages->ActivePage(), Form->tabTwo);
    EXPECT_FALSE(ViewOf<QWidget>(*Form->tabOne).isVisible());
    EXPECT_TRUE(ViewOf<QWidget>(*Form->tabTwo).isVisible());
}

TEST_F(QtPeers, DraggingTheSplitterResizesTheControlAboveIt) {
    QWidget& bar = ViewOf<QWidget>(*Form->splTop);
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(10, 2));
    QTest::mouseMove(&bar, QPoint(10, 32));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(10, 32));
    EXPECT_EQ(Form->memTop->Height(), 90);
    EXPECT_EQ(Geometry(ViewOf<QWidget>(*Form->memTop)), "0,0 400x90");
    EXPECT_EQ(Geometry(bar), "0,90 400x5");
}

TEST_F(QtPeers, TheCloseBoxSendsTheCloseMessage) {
    // The message procedure sees the close box's WM_CLOSE; the form then closes (hides).
    std::vector<UINT> seen;
    HWND window = Form->Handle();
    WNDPROC saved = GetWindowProc(window);
    WNDPROC hook = MakeObjectInstance([&](TMessage& m) {
        seen.push_back(m.Msg);
        m.Result = CallWindowProc(saved, window, m.Msg, m.WParam, m.LParam);
    });
    SetWindowProc(window, hook);
    ViewOf<QWidget>(*Form).close();
    Scope.Pump();
    EXPECT_EQ(seen, std::vector<UINT>{WM_CLOSE});
    EXPECT_FALSE(Form->Visible());
    EXPECT_FALSE(ViewOf<QWidget>(*Form).isVisible());
    SetWindowProc(window, saved);
    FreeObjectInstance(hook);
}

TEST_F(QtPeers, MinimisingTheWindowReachesTheModel) {
    ViewOf<QWidget>(*Form).showMinimized();
    Scope.Pump();
    EXPECT_EQ(Form->WindowState(), wsMinimized);
    Form->Restore();
    EXPECT_FALSE(ViewOf<QWidget>(*Form).isMinimized());
}

TEST_F(QtPeers, ADockedFormIsAChildWidgetAndComesBackAsAWindow) {
    auto* docked = new TfrmProbe(Application);
    docked->SetBorderStyle(bsNone);
    docked->SetParent(Form->tabTwo);
    docked->SetAlign(alClient);
    docked->Show();
    Scope.Pump();
    QWidget& view = ViewOf<QWidget>(*docked);
    EXPECT_FALSE(view.isWindow());
    EXPECT_EQ(view.parentWidget(), WidgetOf(*Form->tabTwo));
    EXPECT_EQ(Geometry(view),
              "0,0 " + std::to_string(Form->tabTwo->Width()) + "x" + std::to_string(Form->tabTwo->Height()));

    docked->SetParent(nullptr);
    docked->SetBounds(30, 40, 300, 200);
    Scope.Pump();
    EXPECT_TRUE(ViewOf<QWidget>(*docked).isWindow());
    EXPECT_TRUE(ViewOf<QWidget>(*docked).isVisible());
    EXPECT_EQ(Geometry(ViewOf<QWidget>(*docked)), "30,40 300x200");
}

} // namespace
} // namespace halvix
