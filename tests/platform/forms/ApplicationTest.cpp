// The application object: forms created through it (the first is the main form), and the
// one exception boundary: an error raised in any event handler, however the event came,
// is reported once and the program goes on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/core/StringList.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CoolTrayIcon.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormsClasses.h"
#include "platform/forms/Image.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PopupMenu.h"
#include "platform/widgetset/headless/HeadlessScope.h"

#include "tests/support/FormsTestSupport.h"

namespace halvix {
namespace {

// A main form with a button, a combo box, an image with a popup menu, and a tray icon that
// shares the menu; every handler raises while Fail holds.
struct TProgram {
    TForm* Main = nullptr;
    TButton* Button;
    TComboBox* Combo;
    TImage* Image;
    TPopupMenu* Menu;
    TMenuItem* Item;
    TCoolTrayIcon* Tray;
    bool Fail = true;
    int Runs = 0;

    TProgram() {
        // CreateForm sets the pointer it is given. This must come first: the lines below use Main
        // as owner and parent, and being the first form created makes it the main form.
        Application->CreateForm(Main);
        Button = Add<TButton>();
        Combo = Add<TComboBox>();
        // One item is enough for the combo box case, which chooses index 0.
        Combo->Items()->Add("first");
        Image = Add<TImage>();
        Menu = new TPopupMenu(Main);
        Item = new TMenuItem(Main);
        Item->SetCaption("&Go");
        // The default item is what a double click on the tray icon runs, so the double click case
        // binds its handler to this item rather than to the icon.
        Item->SetDefault(true);
        Menu->Items()->Add(Item);
        Image->SetPopupMenu(Menu);
        Tray = new TCoolTrayIcon(Main);
        Tray->SetPopupMenu(Menu);
        Tray->SetVisible(true);
        Main->Show();
    }

    // Makes the form both owner and parent of the new control, so Main has to be set before the
    // first call.
    template <class T>
    T* Add() {
        auto* control = new T(Main);
        control->SetParent(Main);
        return control;
    }
    // Raises while Fail holds; counts the runs that got this far.
    void Handler() {
        // Counted before the throw, so a failing run counts too: Runs is 1 after the failing event
        // and 2 after the one that succeeds.
        ++Runs;
        if (Fail) throw Exception("boom");
    }
};

// One way for an event to reach a handler. The name becomes the suffix of the test's name.
struct THandlerCase {
    const char* Name;
    // Attaches the handler once. Act then fires the event twice, first with Fail set and then with
    // it cleared, so Act must be repeatable on the same program.
    std::function<void(TProgram&)> Bind;
    std::function<void(THeadlessScope&, TProgram&)> Act;
};

class HandlerError : public testing::TestWithParam<THandlerCase> {};

TEST_P(HandlerError, IsReportedOnceAndTheProgramGoesOn) {
    THeadlessScope scope;
    TProgram p;
    GetParam().Bind(p);
    GetParam().Act(scope, p);
    // Comparing the whole list catches both a lost error and one reported twice on its way out
    // through nested calls.
    EXPECT_EQ(scope.Reported, std::vector<std::string>{"boom"});
    EXPECT_EQ(p.Runs, 1);
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(p.Main->Visible());
    // The same event works again once its handler stops failing.
    p.Fail = false;
    // A case that opens a menu without choosing from it can leave it open after the first round.
    // It is dismissed so that the second round starts from the same state as the first.
    if (scope.WidgetSet.OpenMenu) scope.User.DismissMenu();
    GetParam().Act(scope, p);
    // Reported still holds the error of the first round, so a size of 1 means that the second
    // round added none.
    EXPECT_EQ(scope.Reported.size(), 1u);
    EXPECT_EQ(p.Runs, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Events, HandlerError,
    testing::Values(
        THandlerCase{"ButtonClick", [](TProgram& p) { p.Button->OnClick = [&p](TObject*) { p.Handler(); }; },
                     [](THeadlessScope& s, TProgram& p) { s.User.Click(*p.Button); }},
        THandlerCase{"MenuItemFromControl",
                     [](TProgram& p) { p.Item->OnClick = [&p](TObject*) { p.Handler(); }; },
                     [](THeadlessScope& s, TProgram& p) {
                         // The item's caption is "&Go", but the choice names it without the
                         // accelerator mark.
                         s.User.RightClick(*p.Image, {5, 5});
                         s.User.ChooseMenuItem("Go");
                     }},
        THandlerCase{"MenuItemFromTray",
                     [](TProgram& p) { p.Item->OnClick = [&p](TObject*) { p.Handler(); }; },
                     [](THeadlessScope& s, TProgram&) {
                         // The same item and handler as in the case before, reached through the
                         // tray icon, because the image and the icon share one menu.
                         s.User.TrayRightClick({5, 5});
                         s.User.ChooseMenuItem("Go");
                     }},
        THandlerCase{"MenuPopup", [](TProgram& p) { p.Menu->OnPopup = [&p](TObject*) { p.Handler(); }; },
                     [](THeadlessScope& s, TProgram&) {
                         // The handler hangs on the menu itself, so opening the menu is enough and
                         // no item is chosen.
                         s.User.TrayRightClick({5, 5});
                     }},
        THandlerCase{"TrayClick", [](TProgram& p) { p.Tray->OnClick = [&p](TObject*) { p.Handler(); }; },
                     [](THeadlessScope& s, TProgram&) { s.User.TrayLeftClick(); }},
        THandlerCase{"TrayDoubleClick",
                     [](TProgram& p) { p.Item->OnClick = [&p](TObject*) { p.Handler(); }; },
                     [](THeadlessScope& s, TProgram&) { s.User.TrayDoubleClick(); }},
        THandlerCase{"ComboChange", [](TProgram& p) { p.Combo->OnChange = [&p](TObject*) { p.Handler(); }; },
                     [](THeadlessScope& s, TProgram& p) { s.User.Choose(*p.Combo, 0); }},
        THandlerCase{"KeyPress",
                     [](TProgram& p) { p.Combo->OnKeyPress = [&p](TObject*, char&) { p.Handler(); }; },
                     [](THeadlessScope& s, TProgram& p) { s.User.Type(*p.Combo, "x"); }},
        THandlerCase{
            "Resize", [](TProgram& p) { p.Main->OnResize = [&p](TObject*) { p.Handler(); }; },
            [](THeadlessScope& s, TProgram& p) { s.User.Resize(*p.Main, p.Main->Width() + 10, 200); }},
        THandlerCase{"CloseBox",
                     [](TProgram& p) { p.Main->OnClose = [&p](TObject*, TCloseAction&) { p.Handler(); }; },
                     [](THeadlessScope& s, TProgram& p) {
                         s.User.CloseBox(*p.Main);
                         // Checked inside Act because the shared test looks at Terminated only
                         // between the two rounds. In the first round Fail is true and the failed
                         // close must leave the program running; in the second it is false and the
                         // close ends the program.
                         EXPECT_EQ(Application->Terminated(), !p.Fail); // the second close ends it
                     }},
        THandlerCase{"CloseByCodeFromAButton",
                     [](TProgram& p) {
                         // When Handler raises, the assignment below it is skipped and the action
                         // keeps the value it came with; the form must stay open all the same.
                         // When it does not raise, caNone keeps the form open, so the second round
                         // does not end the program.
                         p.Main->OnClose = [&p](TObject*, TCloseAction& action) {
                             p.Handler();
                             action = caNone;
                         };
                         // Close runs inside the button's own handler, so the error starts in one
                         // event handler nested in another. It must still be reported once, not
                         // once for each level.
                         p.Button->OnClick = [&p](TObject*) { p.Main->Close(); };
                     },
                     [](THeadlessScope& s, TProgram& p) { s.User.Click(*p.Button); }},
        THandlerCase{"PostedTask", [](TProgram&) {},
                     [](THeadlessScope&, TProgram& p) {
                         // A posted task belongs to no control and needs no binding. Post only
                         // queues it; ProcessMessages is what runs it, and so is where the error
                         // has to be caught.
                         Application->Post([&p] { p.Handler(); });
                         Application->ProcessMessages();
                     }}),
    [](const testing::TestParamInfo<THandlerCase>& testInfo) { return testInfo.param.Name; });

TEST(Application, TheDefaultReportIsAMessageBoxWithTheMessage) {
    // With collecting off the scope leaves the application's own reporter in place, so the error
    // ends up in MessageBoxes instead of Reported.
    THeadlessScope scope(/*CollectErrors=*/false);
    TProgram p;
    p.Button->OnClick = [](TObject*) { throw EConvertError("'x' is not a valid integer value"); };
    scope.User.Click(*p.Button);
    ASSERT_EQ(scope.WidgetSet.MessageBoxes.size(), 1u);
    const auto& box = scope.WidgetSet.MessageBoxes[0];
    EXPECT_EQ(box.Text, "'x' is not a valid integer value");
    EXPECT_EQ(box.Caption, Application->Title());
    // The exact flags matter: an OK button alone, since there is nothing to choose, and the error
    // icon.
    EXPECT_EQ(box.Flags, MB_OK | MB_ICONERROR);
    EXPECT_TRUE(p.Main->Visible());
}

TEST(Application, OnExceptionTakesTheErrorWithItsSender) {
    THeadlessScope scope;
    TProgram p;
    p.Button->OnClick = [](TObject*) { throw Exception("boom"); };
    std::vector<std::string> seen;
    // An assigned OnException takes the place of the usual report, which is why Reported stays
    // empty below.
    Application->OnException = [&](TObject* sender, const std::exception& e) {
        // The sender is compared with the button to show that the handler learns which control's
        // event raised the error, not just its message.
        seen.push_back((sender == p.Button ? "button: " : "other: ") + std::string(e.what()));
    };
    scope.User.Click(*p.Button);
    EXPECT_EQ(seen, std::vector<std::string>{"button: boom"});
    EXPECT_TRUE(scope.Reported.empty());
}

TEST(Application, AnErrorOfNoKnownTypeIsReportedToo) {
    THeadlessScope scope;
    TProgram p;
    // An int is not derived from std::exception and has no what(), so the boundary needs a catch
    // for everything else and a fixed text to report.
    p.Button->OnClick = [](TObject*) { throw 42; };
    scope.User.Click(*p.Button);
    EXPECT_EQ(scope.Reported, std::vector<std::string>{"Unknown error"});
}

TEST(Application, TheFirstFormCreatedIsTheMainFormAndHasItsWindow) {
    THeadlessScope scope;
    TForm* first = nullptr;
    TForm* second = nullptr;
    Application->CreateForm(first);
    Application->CreateForm(second);
    EXPECT_EQ(Application->MainForm(), first);
    // The main form gets its window on creation, without being shown, while the second form has
    // none yet.
    EXPECT_TRUE(first->HandleAllocated());
    EXPECT_FALSE(second->HandleAllocated());
    delete first;
    // Deleting the main form clears the pointer. The second form still exists but is not promoted
    // in its place.
    EXPECT_EQ(Application->MainForm(), nullptr);
}

// A form class with a description whose creation handler can fail.
class TfrmCreated : public TForm {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    // Static, because the constructor reads the description and a test must be able to set it
    // before the form exists. Both values outlive a test, so each test that creates this form sets
    // both.
    static inline std::string Description;
    static inline bool FailCreate = false;

    // Reading in the constructor's body matters: the member initialisers below have run by then,
    // so they cannot reset btnOk or Created after the description has filled them. It also means
    // that a malformed description raises out of the constructor.
    explicit TfrmCreated(TComponent* aOwner) : TForm(aOwner) { InitializeForm(Description); }
    void FormCreate(TObject*) {
        // Set before the throw, so a test can tell a handler that ran and failed from one that
        // never ran.
        Created = true;
        if (FailCreate) throw Exception("load failed");
    }

    TButton* btnOk = nullptr;
    bool Created = false;
};
// clang-format off
HALVIX_PUBLISHED(TfrmCreated, TForm, Field("btnOk", &TfrmCreated::btnOk),
                 Method("FormCreate", &TfrmCreated::FormCreate));
// clang-format on

TEST(Application, AFailingCreationHandlerIsReportedAndTheFormIsCreatedAllTheSame) {
    // The description names TButton by its class name, so the form classes have to be registered
    // before it is read.
    RegisterFormsClasses();
    THeadlessScope scope;
    TfrmCreated::Description = "object frmCreated: TfrmCreated\n"
                               "  Caption = 'Created'\n"
                               "  OnCreate = FormCreate\n"
                               "  object btnOk: TButton\n"
                               "  end\n"
                               "end\n";
    TfrmCreated::FailCreate = true;
    TfrmCreated* form = nullptr;
    Application->CreateForm(form);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Created);
    EXPECT_EQ(form->Caption(), "Created");
    // The described child is in place and linked to its field although the handler failed, so the
    // error costs the form nothing it was described with.
    EXPECT_NE(form->btnOk, nullptr);
    EXPECT_EQ(Application->MainForm(), form);
    EXPECT_EQ(scope.Reported, std::vector<std::string>{"load failed"});
}

TEST(Application, AMalformedDescriptionCreatesNoFormAndTheErrorReachesTheCaller) {
    RegisterFormsClasses();
    THeadlessScope scope;
    TfrmCreated::Description = "object frmCreated: TfrmCreated\n"
                               "  object btnOk: TButton\n"
                               "    Left = 'twelve'\n"
                               "  end\n"
                               "end\n";
    TfrmCreated::FailCreate = false;
    TfrmCreated* form = nullptr;
    // Left holds a string where a number belongs. Unlike an error in a creation handler, this one
    // is not reported at the boundary but passed to the caller, because there is no usable form to
    // go on with.
    EXPECT_THROW(Application->CreateForm(form), EReadError);
    EXPECT_EQ(form, nullptr);
    // Nothing half built may remain: the application owns no component, and the failed form has
    // not taken the place of the main form.
    EXPECT_EQ(Application->ComponentCount(), 0);
    EXPECT_EQ(Application->MainForm(), nullptr);
}

// The end of the session closes the main form as "Exit" does and ends the program, even
// when that close fails or is refused: nobody is left to answer a message box.
TEST(Application, TheEndOfTheSessionClosesTheMainFormAndAlwaysEnds) {
    struct TCase {
        const char* Name;
        bool CollectErrors;
        bool Refuse;
        bool Fail;
        // What the OnClose handler is expected to have logged. It is empty when the query refuses,
        // since OnClose is then not reached.
        const char* Closes;
    } cases[] = {
        {"plain", true, false, false, "close"},
        {"the close handler fails", true, false, true, "close"},
        {"the close query refuses", true, true, false, ""},
        {"a failure with the default reporter", false, false, true, "close"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new scope for each case, as the reporter is chosen when the scope is made.
        THeadlessScope scope(c.CollectErrors);
        TForm* main = nullptr;
        Application->CreateForm(main);
        std::string closes;
        main->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = !c.Refuse; };
        main->OnClose = [&](TObject*, TCloseAction&) {
            // Logged before the throw, so a failing close counts as well. A second close would
            // give "closeclose", which is how the repeated request below is shown to add nothing.
            closes += "close";
            if (c.Fail) throw Exception("store failed");
        };
        main->Show();
        // The driver stands in for the message loop, so Run calls it and returns once it is done.
        scope.WidgetSet.LoopDriver = [&] {
            Application->EndSession();
            Application->EndSession(); // a second request while ending adds nothing
        };
        Application->Run();
        EXPECT_TRUE(Application->Terminated());
        EXPECT_TRUE(Application->EndingSession());
        EXPECT_EQ(closes, c.Closes);
        // This holds in the last case too, where the default reporter is active and would
        // otherwise have opened a box for "store failed".
        EXPECT_TRUE(scope.WidgetSet.MessageBoxes.empty());
        // Only the second case expects an entry: the last one fails as well, but its scope does
        // not collect errors.
        EXPECT_EQ(scope.Reported, c.Fail && c.CollectErrors ? std::vector<std::string>{"store failed"}
                                                            : std::vector<std::string>{});
        // Initialize clears the ending state, so the application can be started again after a
        // session has ended.
        Application->Initialize();
        EXPECT_FALSE(Application->EndingSession());
    }
}

} // namespace
} // namespace halvix
