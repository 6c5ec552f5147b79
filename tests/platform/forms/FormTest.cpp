// The form's life cycle, driven through the headless widgetset: the window made on first
// request and placed as Position asks, show and hide, close with each close action and a
// refusing close query, the main form's close ending the application, modal showing ended
// by a button's ModalResult, the message procedure chain through which the close box
// arrives, and a form docked without a border into another control.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Form.h"
#include "platform/forms/Panel.h"
#include "platform/widgetset/headless/HeadlessScope.h"
#include "tests/support/FormsTestSupport.h"

namespace halvix {
namespace {

// A form made by code, owned by the application and logging its events.
TForm* MakeForm(std::vector<std::string>& log, const std::string& name) {
    // The handlers refer to the caller's log but keep a copy of the name, because the parameter
    // may be bound to a temporary that ends with the call. They leave the close flag and the close
    // action untouched, so the form closes in its default way unless a test replaces a handler.
    auto* form = new TForm(Application);
    form->SetName(name);
    form->OnShow = [&log, name](TObject*) { log.push_back(name + " show"); };
    form->OnHide = [&log, name](TObject*) { log.push_back(name + " hide"); };
    form->OnCloseQuery = [&log, name](TObject*, bool&) { log.push_back(name + " closequery"); };
    form->OnClose = [&log, name](TObject*, TCloseAction&) { log.push_back(name + " close"); };
    return form;
}

// The window handle and the peer are two separate things. Asking for the handle makes the window
// and gives the same value on each later request, while the peer of a hidden form appears only
// through PeerNeeded, and then still invisible. The handle is kept in a local so that it can be
// asked about after the form is deleted.
TEST(Form, TheWindowIsMadeOnFirstRequestAndTheFormStartsHidden) {
    THeadlessScope scope;
    auto* form = new TForm(Application);
    EXPECT_FALSE(form->HandleAllocated());
    EXPECT_FALSE(form->HasPeer());
    HWND handle = form->Handle();
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(form->Handle(), handle);
    EXPECT_TRUE(IsWindow(handle));
    EXPECT_FALSE(form->HasPeer()) << "a hidden form has no peer";
    form->PeerNeeded();
    ASSERT_TRUE(form->HasPeer());
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(FormPeer(*form).Visible);
    delete form;
    EXPECT_FALSE(IsWindow(handle));
}

TEST(Form, ShowAndHideFollowTheFlagAndRaiseTheWindow) {
    THeadlessScope scope;
    std::vector<std::string> log;
    TForm* form = MakeForm(log, "f");
    form->Show();
    // The peer can be fetched only now, as a hidden form has none. Hide keeps it, so the same
    // reference serves for the checks that follow.
    THeadlessFormPeer& peer = FormPeer(*form);
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(peer.Visible);
    EXPECT_EQ(peer.ActivateCount, 1);
    EXPECT_TRUE(form->Active());
    form->Hide();
    EXPECT_FALSE(peer.Visible);
    EXPECT_FALSE(form->Active());
    // Hiding is not closing: MakeForm also logs the close query and OnClose, and neither appears.
    EXPECT_EQ(log, (std::vector<std::string>{"f show", "f hide"}));
}

// A Position value and the bounds a new window should get from it.
struct TPlacementCase {
    TPosition Position;
    TBounds Expected;
};

class FormPlacement : public testing::TestWithParam<TPlacementCase> {};

// Designed 100, 50, 300 x 200; the desktop offers 7, 9, 640 x 480 and a 1000 x 800 screen.
TEST_P(FormPlacement, TheNewWindowIsPlacedAsPositionAsks) {
    THeadlessScope scope;
    // The desktop's figures have to be set before the window is made, since that is when Position
    // is applied.
    scope.WidgetSet.DefaultBounds = TBounds{7, 9, 640, 480};
    scope.WidgetSet.Screen = {0, 0, 1000, 800};
    auto* form = new TForm(Application);
    form->SetBounds(100, 50, 300, 200);
    form->SetPosition(GetParam().Position);
    // Making the window is enough to place the form. Its bounds are checked before Show, and the
    // peer's after it, so that showing does not move it again.
    form->HandleNeeded();
    EXPECT_EQ(form->BoundsRect(), GetParam().Expected);
    form->Show();
    EXPECT_EQ(FormPeer(*form).Bounds, GetParam().Expected);
}

// The two partial positions mix their sources: poDefaultPosOnly takes 7, 9 from the desktop and
// keeps 300 x 200, poDefaultSizeOnly does the reverse. Centring gives (1000 - 300) / 2 = 350 and
// (800 - 200) / 2 = 300.
INSTANTIATE_TEST_SUITE_P(Positions, FormPlacement,
                         testing::Values(TPlacementCase{poDesigned, {100, 50, 300, 200}},
                                         TPlacementCase{poDefault, {7, 9, 640, 480}},
                                         TPlacementCase{poDefaultPosOnly, {7, 9, 300, 200}},
                                         TPlacementCase{poDefaultSizeOnly, {100, 50, 640, 480}},
                                         TPlacementCase{poScreenCenter, {350, 300, 300, 200}}));

TEST(Form, TheWindowFollowsWhatTheUserDoesToIt) {
    THeadlessScope scope;
    auto* form = new TForm(Application);
    int resized = 0;
    form->OnResize = [&](TObject*) { ++resized; };
    form->Show();
    scope.User.Move(*form, 40, 30);
    scope.User.Resize(*form, 500, 300);
    EXPECT_EQ(form->BoundsRect(), (TBounds{40, 30, 500, 300}));
    // The handler was set before Show, so a count of one means that neither showing nor moving
    // raised OnResize, only the change of size.
    EXPECT_EQ(resized, 1);
}

TEST(Form, AResizeHandlerThatCorrectsTheUsersSizeIsShownOnScreen) {
    THeadlessScope scope;
    auto* form = new TForm(Application);
    // Setting the width inside the handler may raise OnResize again; the test for less than 300
    // stops that after one correction. The user's 120 becomes 300.
    form->OnResize = [form](TObject*) {
        if (form->Width() < 300) form->SetWidth(300);
    };
    form->Show();
    scope.User.Resize(*form, 120, 200);
    EXPECT_EQ(form->Width(), 300);
    // The user's size came from the window, so the corrected one has to travel back to it;
    // otherwise form and screen would disagree.
    EXPECT_EQ(FormPeer(*form).Bounds, form->BoundsRect());
}

// A close action and what should become of the form. For a destroyed form the other two
// expectations are not read.
struct TCloseCase {
    TCloseAction Action;
    bool StaysVisible;
    bool Destroyed;
    TWindowState State;
};

class FormClose : public testing::TestWithParam<TCloseCase> {};

TEST_P(FormClose, TheCloseActionDecidesWhatBecomesOfASecondaryForm) {
    THeadlessScope scope;
    std::vector<std::string> log;
    TForm* main = nullptr; // the main form, which must stay untouched
    Application->CreateForm(main);
    main->Show();
    TForm* form = MakeForm(log, "f");
    // Replaces the handler set by MakeForm. The action comes in as caHide, the default of a
    // secondary form, and is then changed to the one under test.
    form->OnClose = [&](TObject*, TCloseAction& action) {
        EXPECT_EQ(action, caHide);
        action = GetParam().Action;
    };
    form->Show();
    form->Close();
    // Lets a destruction that was put off until the message queue is handled take place before the
    // checks.
    Application->ProcessMessages();
    // The form is looked up by name because the pointer may no longer be valid. For the same
    // reason it is used below only if no destruction was expected.
    EXPECT_EQ(Application->FindComponent("f") == nullptr, GetParam().Destroyed);
    if (!GetParam().Destroyed) {
        EXPECT_EQ(form->Visible(), GetParam().StaysVisible);
        EXPECT_EQ(form->WindowState(), GetParam().State);
    }
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(main->Visible());
}

INSTANTIATE_TEST_SUITE_P(Actions, FormClose,
                         testing::Values(TCloseCase{caNone, true, false, wsNormal},
                                         TCloseCase{caHide, false, false, wsNormal},
                                         TCloseCase{caMinimize, true, false, wsMinimized},
                                         TCloseCase{caFree, false, true, wsNormal}));

TEST(Form, ARefusingCloseQueryKeepsTheFormOpenAndSkipsOnClose) {
    THeadlessScope scope;
    std::vector<std::string> log;
    TForm* form = MakeForm(log, "f");
    // Takes the place of MakeForm's query, while its OnClose stays set and would log "f close" if
    // it were reached.
    form->OnCloseQuery = [&](TObject*, bool& canClose) {
        log.push_back("f closequery");
        canClose = false;
    };
    form->Show();
    // Drops the "f show" entry so that only the two attempts to close are left to compare: one by
    // code, one by the close box.
    log.clear();
    form->Close();
    scope.User.CloseBox(*form);
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(log, (std::vector<std::string>{"f closequery", "f closequery"}));
}

// The way of closing, "closebox" or another word for closing by code, the action the handler asks
// for, and whether the application should end.
struct TMainCloseCase {
    const char* How;
    TCloseAction Action;
    bool Ends;
};

class MainFormClose : public testing::TestWithParam<TMainCloseCase> {};

TEST_P(MainFormClose, ClosingTheMainFormEndsTheApplicationUnlessTheHandlerSaysNone) {
    THeadlessScope scope;
    TForm* main = nullptr;
    Application->CreateForm(main);
    // The first form made through CreateForm becomes the main form; the tests that use new
    // directly do not get one.
    ASSERT_EQ(Application->MainForm(), main);
    std::vector<std::string> log;
    main->OnClose = [&](TObject*, TCloseAction& action) {
        log.push_back("close");
        action = GetParam().Action;
    };
    // Run calls this driver as its message loop. The test never calls Show, so the form being
    // visible here is the work of Run.
    scope.WidgetSet.LoopDriver = [&] {
        EXPECT_TRUE(main->Visible());
        // The string is built so that the text is compared and not two pointers.
        if (std::string(GetParam().How) == "closebox")
            scope.User.CloseBox(*main);
        else
            main->Close();
    };
    Application->Run();
    EXPECT_EQ(log, std::vector<std::string>{"close"});
    EXPECT_EQ(Application->Terminated(), GetParam().Ends);
    EXPECT_EQ(scope.WidgetSet.TerminateRequested, GetParam().Ends);
    EXPECT_EQ(Application->MainForm(), main); // terminating destroys nothing
}

// Only caNone keeps the application running. Hiding, minimising and freeing all end it, whether
// the close came from the window or from code.
INSTANTIATE_TEST_SUITE_P(
    Ways, MainFormClose,
    testing::Values(TMainCloseCase{"closebox", caHide, true}, TMainCloseCase{"code", caHide, true},
                    TMainCloseCase{"closebox", caFree, true}, TMainCloseCase{"code", caMinimize, true},
                    TMainCloseCase{"closebox", caNone, false}, TMainCloseCase{"code", caNone, false}));

TEST(Form, TheMainFormStaysHiddenAtRunWhenTheApplicationIsToldSo) {
    THeadlessScope scope;
    TForm* main = nullptr;
    Application->CreateForm(main);
    Application->SetShowMainForm(false);
    // Starts as true so that the test fails if the driver is never called.
    bool visibleInLoop = true;
    scope.WidgetSet.LoopDriver = [&] { visibleInLoop = main->Visible(); };
    Application->Run();
    EXPECT_EQ(scope.WidgetSet.RunCount, 1);
    EXPECT_FALSE(visibleInLoop);
}

// The driver's mrOk leads to the close query, which throws out of ShowModal. The modal state has
// to be undone on that path as well: form hidden, fsModal gone, peer no longer modal. Nothing is
// reported besides, because the caller receives the exception.
TEST(Form, AnErrorInTheCloseQueryOfAModalFormEndsTheShowingAndReachesTheCaller) {
    THeadlessScope scope;
    auto* form = new TForm(Application);
    form->OnCloseQuery = [](TObject*, bool&) { throw Exception("Failed to set data for 'Left'"); };
    scope.WidgetSet.ModalDriver = [](TCustomForm& f) { f.SetModalResult(mrOk); };
    EXPECT_THROW(form->ShowModal(), Exception);
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(form->FormState().Contains(fsModal));
    EXPECT_FALSE(FormPeer(*form).Modal);
    EXPECT_TRUE(scope.Reported.empty());
}

// A dialog with an OK button (mrOk), a plain button, and a close query that can refuse.
struct TDialog {
    // The form has to be declared before the buttons: members are initialised in order of
    // declaration, and both buttons take it as their owner.
    TForm* Form = new TForm(Application);
    TButton* Ok = new TButton(Form);
    TButton* Plain = new TButton(Form);
    bool Refuse = false;
    std::vector<std::string> Log;

    // The handlers capture this, so a dialog has to stay where it was made and must not be copied.
    // Plain keeps no ModalResult, which is what sets it apart from Ok.
    TDialog() {
        Ok->SetParent(Form);
        Ok->SetModalResult(mrOk);
        Ok->OnClick = [this](TObject*) { Log.push_back("ok click"); };
        Plain->SetParent(Form);
        Form->OnCloseQuery = [this](TObject*, bool& canClose) {
            Log.push_back("closequery");
            // The answer is worked out on each query, so a test can change Refuse while the form
            // is open.
            canClose = !Refuse;
        };
        Form->OnClose = [this](TObject*, TCloseAction&) { Log.push_back("close"); };
    }
};

// A way to end the showing and the result ShowModal should return. The namesake in the editor test
// does not clash, as each file has an unnamed namespace.
struct TModalCase {
    const char* Name;
    std::function<void(THeadlessScope&, TDialog&)> Act;
    TModalResult Expected;
};

class ModalForm : public testing::TestWithParam<TModalCase> {};

TEST_P(ModalForm, ShowModalReturnsTheResultThatEndedIt) {
    THeadlessScope scope;
    TDialog dialog;
    bool modalWhileShown = false;
    // The modal state can be seen only while ShowModal is running, so the driver records it before
    // it acts.
    scope.WidgetSet.ModalDriver = [&](TCustomForm& form) {
        EXPECT_EQ(&form, dialog.Form);
        modalWhileShown = FormPeer(form).Modal && form.Visible();
        GetParam().Act(scope, dialog);
    };
    EXPECT_EQ(dialog.Form->ShowModal(), GetParam().Expected);
    EXPECT_TRUE(modalWhileShown);
    EXPECT_FALSE(dialog.Form->Visible());
    EXPECT_FALSE(FormPeer(*dialog.Form).Modal);
    EXPECT_FALSE(dialog.Form->FormState().Contains(fsModal));
    // Whatever ended the showing, OnClose comes last.
    EXPECT_EQ(dialog.Log.back(), "close");
}

// Closing by the box or by Close gives mrCancel, while a result set directly is returned as it is,
// here mrYes, without a button being clicked.
INSTANTIATE_TEST_SUITE_P(
    Endings, ModalForm,
    testing::Values(TModalCase{"OkButton", [](THeadlessScope& s, TDialog& d) { s.User.Click(*d.Ok); }, mrOk},
                    TModalCase{"CloseBox", [](THeadlessScope& s, TDialog& d) { s.User.CloseBox(*d.Form); },
                               mrCancel},
                    TModalCase{"CloseByCode", [](THeadlessScope&, TDialog& d) { d.Form->Close(); }, mrCancel},
                    TModalCase{"ResultByCode",
                               [](THeadlessScope&, TDialog& d) { d.Form->SetModalResult(mrYes); }, mrYes}),
    [](const testing::TestParamInfo<TModalCase>& testInfo) { return testInfo.param.Name; });

TEST(Form, AButtonWithoutModalResultLeavesTheModalFormOpen) {
    THeadlessScope scope;
    TDialog dialog;
    // The click on Plain must leave the result at mrNone. The driver then clicks Ok so that the
    // showing can end, and the log holds only what followed from that second click.
    scope.WidgetSet.ModalDriver = [&](TCustomForm& form) {
        scope.User.Click(*dialog.Plain);
        EXPECT_EQ(form.ModalResult(), mrNone);
        scope.User.Click(*dialog.Ok);
    };
    EXPECT_EQ(dialog.Form->ShowModal(), mrOk);
    EXPECT_EQ(dialog.Log, (std::vector<std::string>{"ok click", "closequery", "close"}));
}

TEST(Form, ARefusingCloseQueryKeepsTheModalFormOpenUntilItAgrees) {
    THeadlessScope scope;
    TDialog dialog;
    dialog.Refuse = true;
    int rounds = 0;
    // A refused close makes ShowModal call the driver again. Round one clicks Ok while Refuse is
    // set and gets no further than the query; round two clears the flag first, so the second
    // "closequery" is followed by "close".
    scope.WidgetSet.ModalDriver = [&](TCustomForm&) {
        ++rounds;
        if (rounds == 2) dialog.Refuse = false;
        scope.User.Click(*dialog.Ok);
    };
    EXPECT_EQ(dialog.Form->ShowModal(), mrOk);
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(dialog.Log,
              (std::vector<std::string>{"ok click", "closequery", "ok click", "closequery", "close"}));
}

TEST(Form, WhileAFormIsModalTheOtherWindowsTakeNoInput) {
    THeadlessScope scope;
    auto* main = new TForm(Application);
    auto* button = new TButton(main);
    button->SetParent(main);
    main->Show();
    TDialog dialog;
    scope.WidgetSet.ModalDriver = [&](TCustomForm&) {
        // The main form is visible and its button enabled, so only the modal showing can make this
        // click fail. The same click works again once ShowModal has returned.
        EXPECT_THROW(scope.User.Click(*button), EHeadlessError);
        scope.User.Click(*dialog.Ok);
    };
    dialog.Form->ShowModal();
    EXPECT_NO_THROW(scope.User.Click(*button));
}

// ShowModal requires a form that is not yet visible; for a visible one it throws instead of
// turning the showing into a modal one.
TEST(Form, AVisibleFormCannotBeShownModally) {
    THeadlessScope scope;
    TDialog dialog;
    dialog.Form->Show();
    EXPECT_THROW(dialog.Form->ShowModal(), EInvalidOperation);
}

TEST(Form, TerminatingTheApplicationEndsAModalShowingWithCancel) {
    THeadlessScope scope;
    TDialog dialog;
    // The driver sets no result and closes nothing, so the mrCancel must come from the
    // termination.
    scope.WidgetSet.ModalDriver = [](TCustomForm&) { Application->Terminate(); };
    EXPECT_EQ(dialog.Form->ShowModal(), mrCancel);
    EXPECT_FALSE(dialog.Form->Visible());
}

// A hook on a window's message procedure, as a component installs it: it saves the
// current procedure, puts its own in its place, and passes messages on to the saved one.
class THook {
public:
    explicit THook(HWND window, bool passOn = true) : FWindow(window), FPassOn(passOn) {
        // The procedure calls back into this object, so a hook must not be copied or moved while
        // it is installed.
        FProc = MakeObjectInstance([this](TMessage& m) { Handle(m); });
        // SetWindowLongA returns the value it replaces, which gives Remove something to restore
        // and Handle something to pass messages on to.
        FSaved = SetWindowLongA(FWindow, GWL_WNDPROC, FProc);
    }
    ~THook() {
        // Remove sets FProc to zero, so a hook already removed is not removed twice.
        if (FProc) Remove();
    }
    // Restores the saved procedure before releasing its own, so the window never points at a
    // released one. It writes back what was current at installation, so of several hooks on one
    // window the last installed has to go first.
    void Remove() {
        SetWindowLongA(FWindow, GWL_WNDPROC, FSaved);
        FreeObjectInstance(FProc);
        FProc = 0;
    }

    std::vector<UINT> Seen;
    bool RemoveOnClose = false;

private:
    // Notes the message and, if asked to, passes it on to the procedure that was current before
    // the hook. With FPassOn false the message ends here and the form does not learn of it.
    void Handle(TMessage& m) {
        Seen.push_back(m.Msg);
        // Taken before a possible Remove, so the message in hand still goes down the chain after
        // the hook has left it.
        WNDPROC saved = FSaved;
        if (m.Msg == WM_CLOSE && RemoveOnClose) Remove(); // this procedure is released here
        if (FPassOn) m.Result = CallWindowProcA(saved, FWindow, m.Msg, m.WParam, m.LParam);
    }

    HWND FWindow;
    bool FPassOn;
    WNDPROC FProc = 0;
    WNDPROC FSaved = 0;
};

TEST(Form, TheCloseBoxReachesTheFormAsACloseMessageThroughTheMessageProcedure) {
    THeadlessScope scope;
    std::vector<std::string> log;
    TForm* form = MakeForm(log, "f");
    form->Show();
    // Read before the hook is installed, to be compared with what the window has once the block
    // below has ended and the hook's destructor has run.
    WNDPROC original = GetWindowLongA(form->Handle(), GWL_WNDPROC);
    {
        THook hook(form->Handle());
        EXPECT_NE(GetWindowLongA(form->Handle(), GWL_WNDPROC), original);
        scope.User.CloseBox(*form);
        // Showing the form has sent nothing through the procedure; the close box is the only thing
        // seen.
        EXPECT_EQ(hook.Seen, std::vector<UINT>{WM_CLOSE});
        EXPECT_FALSE(form->Visible());
        form->Show();
        form->Close(); // by code: no message
        EXPECT_EQ(hook.Seen, std::vector<UINT>{WM_CLOSE});
        EXPECT_FALSE(form->Visible());
    }
    EXPECT_EQ(GetWindowLongA(form->Handle(), GWL_WNDPROC), original);
    // Both ways of closing give the same query, close and hide events, though only the first
    // passed through the hook.
    EXPECT_EQ(log, (std::vector<std::string>{"f show", "f closequery", "f close", "f hide", "f show",
                                             "f closequery", "f close", "f hide"}));
    EXPECT_TRUE(scope.Reported.empty());
}

TEST(Form, AHookThatKeepsTheCloseMessageKeepsTheFormOpen) {
    THeadlessScope scope;
    auto* form = new TForm(Application);
    form->Show();
    // Because the message is not passed on, the form is never asked to close and stays visible.
    THook hook(form->Handle(), /*passOn=*/false);
    scope.User.CloseBox(*form);
    EXPECT_EQ(hook.Seen, std::vector<UINT>{WM_CLOSE});
    EXPECT_TRUE(form->Visible());
}

TEST(Form, AHookMayRemoveItselfWhileHandlingTheCloseMessage) {
    THeadlessScope scope;
    auto* form = new TForm(Application);
    form->Show();
    WNDPROC original = GetWindowLongA(form->Handle(), GWL_WNDPROC);
    THook outer(form->Handle());
    // The hook installed last is called first, so a message runs from inner to outer to the
    // original procedure.
    THook inner(form->Handle());
    inner.RemoveOnClose = true;
    scope.User.CloseBox(*form);
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(scope.Reported.empty());
    form->Show();
    scope.User.CloseBox(*form);
    // The first close passes both hooks, and inner leaves the chain while handling it. The second
    // finds only outer, hence one message against two.
    EXPECT_EQ(inner.Seen.size(), 1u);
    EXPECT_EQ(outer.Seen.size(), 2u);
    // Once inner has gone, outer is the top hook and its saved value is the original procedure.
    outer.Remove();
    EXPECT_EQ(GetWindowLongA(form->Handle(), GWL_WNDPROC), original);
}

// The value is read while the hook is installed and used after the block has ended, when the
// hook's destructor has released it. The call must then throw EWindowError. So must a request for
// index 0 in place of GWL_WNDPROC.
TEST(Form, ACallOnAReleasedProcedureIsAnErrorNotAJump) {
    THeadlessScope scope;
    auto* form = new TForm(Application);
    WNDPROC stale = 0;
    {
        THook hook(form->Handle());
        stale = GetWindowLongA(form->Handle(), GWL_WNDPROC);
    }
    EXPECT_THROW(CallWindowProcA(stale, form->Handle(), WM_CLOSE, 0, 0), EWindowError);
    EXPECT_THROW(GetWindowLongA(form->Handle(), 0), EWindowError);
}

// A host window with a panel, and a dialog docked into the panel without a border.
struct TDocking {
    // Each owner is declared before what it owns, Host before Panel and Docked before Ok, since
    // the initialisers run in this order.
    TForm* Host = new TForm(Application);
    TPanel* Panel = new TPanel(Host);
    TForm* Docked = new TForm(Application);
    TButton* Ok = new TButton(Docked);

    TDocking() {
        Host->SetBounds(0, 0, 408, 327); // client 400 x 300 in a sizeable frame
        Panel->SetParent(Host);
        Panel->SetBevelOuter(bvNone);
        Panel->SetAlign(alBottom);
        Panel->SetHeight(120);
        // Bounds of a free window. Docking replaces the edges its alignment governs, and the
        // height of 400 can still be seen under alTop.
        Docked->SetBounds(266, 94, 493, 400);
        Ok->SetParent(Docked);
        Ok->SetModalResult(mrOk);
    }
    // Puts the dialog into the panel as a borderless child. Show is last, so the form appears with
    // its parent, border and alignment already settled.
    void Dock(TAlign align) {
        Docked->SetParent(Panel);
        Docked->SetBorderStyle(bsNone);
        Docked->SetAlign(align);
        Docked->Show();
    }
};

TEST(Form, ADockedFormFillsItsPlaceInTheHostWithoutAFrame) {
    THeadlessScope scope;
    TDocking d;
    d.Host->Show();
    d.Dock(alClient);
    // The panel sits at the bottom of the 300 high client area: 300 - 120 = 180. The dialog then
    // fills it from 0, 0, and with no frame its client area equals its bounds.
    EXPECT_EQ(d.Panel->BoundsRect(), (TBounds{0, 180, 400, 120}));
    EXPECT_EQ(d.Docked->BoundsRect(), (TBounds{0, 0, 400, 120}));
    EXPECT_EQ(d.Docked->ClientRect(), (TBounds{0, 0, 400, 120}));
    THeadlessFormPeer& peer = FormPeer(*d.Docked);
    EXPECT_EQ(peer.ParentPeer, HeadlessState(d.Panel->Peer()));
    EXPECT_EQ(peer.BorderStyle, bsNone);
    EXPECT_TRUE(peer.OnScreen());
    // From the button the search for a parent form goes past the docked dialog up to the host.
    EXPECT_EQ(GetParentForm(d.Ok), d.Host);
    // The client width becomes 600. The panel keeps its 120 at the bottom, so the dialog grows
    // only in width.
    scope.User.Resize(*d.Host, 608, 427);
    EXPECT_EQ(d.Docked->BoundsRect(), (TBounds{0, 0, 600, 120}));
}

TEST(Form, AFormDockedBeforeItsHostHasAWindowAppearsWithTheHost) {
    THeadlessScope scope;
    TDocking d;
    // The host has no window yet, so Show can only set the dialog's flag; its peer appears when
    // the host is shown.
    d.Dock(alTop);
    EXPECT_FALSE(d.Docked->HasPeer());
    d.Host->Show();
    ASSERT_TRUE(d.Docked->HasPeer());
    EXPECT_TRUE(FormPeer(*d.Docked).OnScreen());
    // With alTop the width is the panel's 400, and the dialog keeps its own height of 400 even
    // though the panel is only 120 high.
    EXPECT_EQ(FormPeer(*d.Docked).Bounds, (TBounds{0, 0, 400, 400}));
}

TEST(Form, ADockedFormsButtonEndsTheModalShowingOfItsHostAndStays) {
    THeadlessScope scope;
    TDocking d;
    scope.WidgetSet.ModalDriver = [&](TCustomForm& form) {
        EXPECT_EQ(&form, d.Host);
        scope.User.Click(*d.Ok);
    };
    // Docking comes before ShowModal, while the host is still hidden. The result is delivered to
    // the host, so the dialog's own ModalResult stays mrNone and it is neither closed nor taken
    // out of the panel.
    d.Dock(alClient);
    EXPECT_EQ(d.Host->ShowModal(), mrOk);
    EXPECT_EQ(d.Docked->ModalResult(), mrNone);
    EXPECT_TRUE(d.Docked->Visible());
    EXPECT_EQ(d.Docked->Parent(), d.Panel);
}

TEST(Form, ADockedFormMovesWithItsWindowIntoANewParent) {
    THeadlessScope scope;
    TDocking d;
    d.Host->Show();
    // The dialog is shown as a free window first, so it already has a handle when Dock gives it a
    // parent. That handle must survive the move, since code may have kept it, and the peer must
    // now hang under the panel's.
    d.Docked->Show();
    HWND handle = d.Docked->Handle();
    d.Dock(alClient);
    EXPECT_EQ(d.Docked->Handle(), handle);
    EXPECT_EQ(FormPeer(*d.Docked).ParentPeer, HeadlessState(d.Panel->Peer()));
}

} // namespace
} // namespace halvix
