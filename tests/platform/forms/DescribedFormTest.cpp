// A form read from a small description of the test's own, run headless: the reader creates
// the components in the described order and tells them all that loading is over before the
// creation handler runs; settings, forward references and events reach the models; aligned
// controls take their figures (at the designed size, at the desktop's default placement, on
// resize, when a hidden top-aligned control shows again, when the splitter is dragged); the
// window is made while the description is read; the tray, the menu and the close box reach
// the handlers; and the same form runs modally, docked, and twice at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/StringList.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CoolTrayIcon.h"
#include "platform/forms/Font.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormsClasses.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Memo.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/Panel.h"
#include "platform/forms/Picture.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/Splitter.h"
#include "platform/forms/TabSheet.h"
#include "platform/widgetset/headless/HeadlessScope.h"
#include "tests/support/FormsTestSupport.h"

#include "WindowHookProbe.h"

namespace halvix {
namespace {

// 408 x 327 in a sizeable frame: a 400 x 300 client area. imgMenu names the menu that is
// described after it; memRules is hidden and described after the splitter below it.
constexpr const char* SampleDescription = R"(object frmSample: TfrmSample
  Left = 10
  Top = 20
  Width = 408
  Height = 327
  Caption = 'Sample'
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Icon.Data = {02000100 FF0000FF FF00FF00}
  Position = poDefault
  OnClose = FormClose
  OnCloseQuery = FormCloseQuery
  OnCreate = FormCreate
  OnResize = FormResize
  PixelsPerInch = 96
  object pnlButtons: TPanel
    Top = 260
    Height = 40
    Align = alBottom
    BevelOuter = bvNone
    object pnlRight: TPanel
      Left = 250
      Width = 150
      Align = alRight
      BevelOuter = bvNone
      object btnOk: TButton
        Left = 10
        Top = 8
        Width = 60
        Height = 25
        Caption = 'OK'
        ModalResult = 1
        OnClick = btnOkClick
      end
      object btnCancel: TButton
        Left = 80
        Top = 8
        Width = 60
        Height = 25
        Caption = 'Ca&ncel'
        ModalResult = 2
      end
    end
  end
  object pgcPages: TPageControl
    ActivePage = tabFirst
    Align = alClient
    object tabFirst: TTabSheet
      Caption = 'First'
      object imgMenu: TImage
        Left = 8
        Top = 8
        Width = 32
        Height = 32
        Center = True
        Transparent = True
        Picture.Data = {01000100 FF808080}
        PopupMenu = mnuTray
        OnClick = imgMenuClick
      end
      object cmbText: TComboBox
        Left = 48
        Top = 8
        Width = 200
        Height = 21
        OnChange = cmbTextChange
        OnKeyPress = cmbTextKeyPress
      end
      object lblHint: TLabel
        Height = 13
        Align = alBottom
        Caption = 
          'first half,' +
          ' second half'
        Font.Style = [fsBold]
      end
    end
    object tabSecond: TTabSheet
      Caption = 'Second'
      object splRules: TSplitter
        Top = 60
        Height = 5
        Cursor = -15
        Align = alTop
      end
      object memRules: TMemo
        Top = 0
        Height = 60
        Align = alTop
        Visible = False
      end
      object memValues: TMemo
        Align = alClient
        BorderStyle = bsNone
        WordWrap = False
        Lines.Strings = (
          'one=1'
          'two=2')
      end
    end
  end
  object mnuTray: TPopupMenu
    OnPopup = mnuTrayPopup
    object N1: TMenuItem
      Caption = '-'
    end
    object mitShow: TMenuItem
      Caption = '&Show'
      Default = True
      OnClick = mitShowClick
    end
    object mitExit: TMenuItem
      Caption = '&Exit'
      OnClick = mitExitClick
    end
  end
  object ticMain: TCoolTrayIcon
    Icon.Data = {02000100 FF0000FF FF00FF00}
    PopupMenu = mnuTray
    StartMinimized = True
    MinimizeToTray = True
    OnClick = ticMainClick
  end
  object Probe: TWindowHookProbe
    Tag = 256
  end
end
)";

// Handlers that log what reached them; the menu's popup puts one entry per memValues line
// before the described items.
class TfrmSample : public TForm {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    // The description is read in this constructor's body, after the member initialisers have run.
    // Read any earlier, the nullptr initialisers below would wipe the component pointers the
    // reader fills in, and Log would not yet exist to take the "create" entry.
    explicit TfrmSample(TComponent* aOwner) : TForm(aOwner) { InitializeForm(SampleDescription); }

    void FormCreate(TObject*) { Log.push_back("create"); }
    // The entry is logged before the throw, so a failed attempt still leaves "close" in the log.
    // The action is left as it was passed in.
    void FormClose(TObject*, TCloseAction&) {
        Log.push_back("close");
        if (FailClose) throw Exception("close failed");
    }
    // The flag is left as it came, so the close goes on to FormClose.
    void FormCloseQuery(TObject*, bool&) { Log.push_back("query"); }
    // Works from the outer width of the form, not from the page the box sits on: 408 - 2 * 48
    // gives 312. It uses cmbText without a check, so it must not run before the reader has filled
    // that pointer.
    void FormResize(TObject*) { cmbText->SetWidth(Width() - 2 * cmbText->Left()); }
    void btnOkClick(TObject*) { Log.push_back("ok"); }
    void imgMenuClick(TObject*) { cmbText->SetText(Clipboard().AsText()); }
    void cmbTextChange(TObject*) { Log.push_back("change " + cmbText->Text()); }
    // Logs the text as it stands before the key is applied and passes the key on unchanged, so a
    // cmbTextChange entry with the new text follows.
    void cmbTextKeyPress(TObject*, char& key) {
        Log.push_back(std::string("key ") + key + " on " + cmbText->Text());
    }
    // A double click on the tray icon logs this too, for its first click.
    void ticMainClick(TObject*) { Log.push_back("tray click"); }
    // Also reached by a double click on the tray icon, because mitShow is the menu's default item.
    void mitShowClick(TObject*) { ticMain->ShowMainForm(); }
    // Closes by a direct call, so the window's procedure gets no WM_CLOSE and the probe records
    // nothing, unlike the close box.
    void mitExitClick(TObject*) { Close(); }
    // Runs before each showing of the menu and rebuilds the entries from the current lines of
    // memValues. The old ones go first, otherwise a second right click would list them twice.
    void mnuTrayPopup(TObject*) {
        TMenuItem* items = mnuTray->Items();
        // Goes backwards because a deletion moves the later items down by one; going forwards
        // would skip the item after each deleted one. Tag 1 marks the entries made below, and the
        // described items do not carry it.
        for (int i = items->Count() - 1; i >= 0; --i)
            if (items->Items(i)->Tag() == 1) items->Delete(i);
        for (int i = 0; i < memValues->Lines()->Count(); ++i) {
            auto* entry = new TMenuItem(this);
            // Names gives the part before the equals sign, so the line "one=1" becomes the entry
            // "one".
            entry->SetCaption(memValues->Lines()->Names(i));
            entry->SetTag(1);
            // The caption is taken from the sender when the entry is chosen, so one handler body
            // serves every entry.
            entry->OnClick = [this](TObject* sender) {
                Log.push_back("entry " + As<TMenuItem>(sender)->Caption());
            };
            // Inserting at the line's own index keeps the order of the lines and pushes the
            // described items down: two lines give one, two, then the separator, Show and Exit.
            items->Insert(i, entry);
        }
    }

    // The reader fills these by name through the Field entries below the class. A component added
    // to the description needs a member here and an entry there under the same name, or the
    // pointer stays null.
    TPanel* pnlButtons = nullptr;
    TPanel* pnlRight = nullptr;
    TButton* btnOk = nullptr;
    TButton* btnCancel = nullptr;
    TPageControl* pgcPages = nullptr;
    TTabSheet* tabFirst = nullptr;
    TImage* imgMenu = nullptr;
    TComboBox* cmbText = nullptr;
    TLabel* lblHint = nullptr;
    TTabSheet* tabSecond = nullptr;
    TSplitter* splRules = nullptr;
    TMemo* memRules = nullptr;
    TMemo* memValues = nullptr;
    TPopupMenu* mnuTray = nullptr;
    TMenuItem* N1 = nullptr;
    TMenuItem* mitShow = nullptr;
    TMenuItem* mitExit = nullptr;
    TCoolTrayIcon* ticMain = nullptr;
    TWindowHookProbe* Probe = nullptr;

    // The handlers append here in the order they run. The tests compare the whole list, so an
    // unexpected extra event fails them as surely as a missing one.
    std::vector<std::string> Log;
    // Makes FormClose throw for as long as it is set; a test clears it to let the next attempt
    // through.
    bool FailClose = false;
};
// clang-format off
HALVIX_PUBLISHED(TfrmSample, TForm,
    Field("pnlButtons", &TfrmSample::pnlButtons), Field("pnlRight", &TfrmSample::pnlRight),
    Field("btnOk", &TfrmSample::btnOk), Field("btnCancel", &TfrmSample::btnCancel),
    Field("pgcPages", &TfrmSample::pgcPages), Field("tabFirst", &TfrmSample::tabFirst),
    Field("imgMenu", &TfrmSample::imgMenu), Field("cmbText", &TfrmSample::cmbText),
    Field("lblHint", &TfrmSample::lblHint), Field("tabSecond", &TfrmSample::tabSecond),
    Field("splRules", &TfrmSample::splRules), Field("memRules", &TfrmSample::memRules),
    Field("memValues", &TfrmSample::memValues), Field("mnuTray", &TfrmSample::mnuTray),
    Field("N1", &TfrmSample::N1), Field("mitShow", &TfrmSample::mitShow), Field("mitExit", &TfrmSample::mitExit),
    Field("ticMain", &TfrmSample::ticMain), Field("Probe", &TfrmSample::Probe),
    Method("FormCreate", &TfrmSample::FormCreate), Method("FormClose", &TfrmSample::FormClose),
    Method("FormCloseQuery", &TfrmSample::FormCloseQuery), Method("FormResize", &TfrmSample::FormResize),
    Method("btnOkClick", &TfrmSample::btnOkClick), Method("imgMenuClick", &TfrmSample::imgMenuClick),
    Method("cmbTextChange", &TfrmSample::cmbTextChange), Method("cmbTextKeyPress", &TfrmSample::cmbTextKeyPress),
    Method("ticMainClick", &TfrmSample::ticMainClick), Method("mitShowClick", &TfrmSample::mitShowClick),
    Method("mitExitClick", &TfrmSample::mitExitClick), Method("mnuTrayPopup", &TfrmSample::mnuTrayPopup));
// clang-format on

// The classes the sample description names.
void RegisterSampleClasses() {
    // Must run before a TfrmSample is constructed, since the constructor reads the class names out
    // of the description. It is called again for each test, so registering the same classes
    // repeatedly has to be harmless.
    RegisterFormsClasses();
    RegisterClasses({&TWindowHookProbe::StaticClassInfo});
}

// An expected position: left, top, width and height, counted from the control's parent and not
// from the form. pnlRight at {250, 0, 150, 40} therefore lies inside pnlButtons.
struct TFigure {
    const char* Name;
    TBounds Bounds;
};

// Looks each control up by its described name, so the name must belong to a control of this form.
// A mismatch does not stop the loop, and one run reports all the wrong figures.
void ExpectFigures(TForm& form, const std::vector<TFigure>& figures) {
    for (const TFigure& f : figures)
        EXPECT_EQ(As<TControl>(form.FindComponent(f.Name))->BoundsRect(), f.Bounds) << f.Name;
}

// The form as a program's main form: made by the application, the test then running
// inside the message loop.
class DescribedForm : public testing::Test {
protected:
    void SetUp() override {
        RegisterSampleClasses();
        // Has to be set before the form is created, because poDefault takes the placement during
        // reading. The position differs from the described 10, 20, which shows where it came from;
        // the size equals the described one, so the designed figures still hold.
        FScope.WidgetSet.DefaultBounds = TBounds{120, 90, 408, 327};
        Application->CreateForm(FForm);
    }
    // Runs the session as the body of the message loop. When the session returns, Run returns too,
    // even if nothing has terminated the application.
    void Run(std::function<void()> session) {
        FScope.WidgetSet.LoopDriver = std::move(session);
        Application->Run();
    }

    THeadlessScope FScope;
    TfrmSample* FForm = nullptr;
};

// The expected order is that of the description, depth first: a parent comes before its children,
// and they come before the parent's next sibling.
TEST_F(DescribedForm, EveryComponentIsCreatedInOrderAndLoadedBeforeTheCreationHandler) {
    std::vector<std::string> names;
    for (int i = 0; i < FForm->ComponentCount(); ++i) names.push_back(FForm->Components(i)->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"pnlButtons", "pnlRight", "btnOk", "btnCancel", "pgcPages",
                                               "tabFirst", "imgMenu", "cmbText", "lblHint", "tabSecond",
                                               "splRules", "memRules", "memValues", "mnuTray", "N1",
                                               "mitShow", "mitExit", "ticMain", "Probe"}));
    EXPECT_EQ(FForm->Probe->LoadedSiblings, names); // all there when it was told
    // Reading the settings and laying out the controls must log nothing, so no change event of the
    // combo box may appear here.
    EXPECT_EQ(FForm->Log, std::vector<std::string>{"create"});
}

TEST_F(DescribedForm, TheSettingsReachTheModels) {
    EXPECT_EQ(FForm->Name(), "frmSample");
    EXPECT_EQ(FForm->Caption(), "Sample");
    EXPECT_EQ(FForm->Font()->Name(), "MS Sans Serif");
    // Height -11 at 96 pixels per inch is 11 * 72 / 96 = 8.25 points, which rounds to 8.
    EXPECT_EQ(FForm->Font()->Size(), 8);
    EXPECT_EQ(FForm->Icon()->Width(), 2);
    EXPECT_EQ(FForm->btnCancel->Caption(), "Ca&ncel");
    EXPECT_EQ(FForm->btnCancel->ModalResult(), mrCancel);
    EXPECT_EQ(FForm->btnOk->Font()->Name(), "MS Sans Serif"); // from its parents
    // The description splits this caption over two lines joined by a plus sign; the space between
    // the halves belongs to the second one.
    EXPECT_EQ(FForm->lblHint->Caption(), "first half, second half");
    EXPECT_TRUE(FForm->lblHint->Font()->Style().Contains(fsBold));
    // The label sets only its font style, and that must not cut it off from the face name it takes
    // from its parents.
    EXPECT_EQ(FForm->lblHint->Font()->Name(), "MS Sans Serif");
    // Another forward reference: ActivePage stands at the head of pgcPages, before tabFirst has
    // been read.
    EXPECT_EQ(FForm->pgcPages->ActivePage(), FForm->tabFirst);
    EXPECT_EQ(FForm->tabSecond->Caption(), "Second");
    EXPECT_EQ(FForm->splRules->Cursor(), crVSplit);
    EXPECT_FALSE(FForm->memRules->Visible());
    // Every line ends in a carriage return and line feed, the last one included.
    EXPECT_EQ(FForm->memValues->Lines()->Text(), "one=1\r\ntwo=2\r\n");
    EXPECT_FALSE(FForm->memValues->WordWrap());
    EXPECT_EQ(FForm->memValues->BorderStyle(), bsNone);
    EXPECT_EQ(FForm->imgMenu->PopupMenu(), FForm->mnuTray); // described later
    EXPECT_EQ(FForm->imgMenu->Picture()->Width(), 1);
    EXPECT_TRUE(FForm->imgMenu->Center());
    EXPECT_TRUE(FForm->imgMenu->Transparent());
    EXPECT_EQ(FForm->ticMain->PopupMenu(), FForm->mnuTray);
    EXPECT_EQ(FForm->mnuTray->DefaultItem(), FForm->mitShow);
    // Only the described items: the popup handler, which adds an entry for each memValues line,
    // has not run yet.
    EXPECT_EQ(FForm->mnuTray->Items()->Count(), 3);
    EXPECT_TRUE(FForm->N1->IsLine());
    EXPECT_EQ(FForm->Probe->Tag(), 256);
}

// The resize handler runs once the form has its size: the box spans 408 - 2 * 48.
TEST_F(DescribedForm, TheAlignedControlsTakeTheirDesignedFigures) {
    // The 400 x 300 client area loses 40 at the bottom to pnlButtons, leaving 260 for pgcPages.
    // Its pages lie 4 in from the sides and the bottom and 24 from the top: 392 x 232. lblHint
    // then starts at 232 - 13 = 219. The hidden memRules takes no room, so splRules moves up to 0
    // and memValues gets 232 - 5 = 227.
    ExpectFigures(*FForm, {
                              {"pnlButtons", {0, 260, 400, 40}},
                              {"pnlRight", {250, 0, 150, 40}},
                              {"btnOk", {10, 8, 60, 25}},
                              {"pgcPages", {0, 0, 400, 260}},
                              {"tabFirst", {4, 24, 392, 232}},
                              {"tabSecond", {4, 24, 392, 232}},
                              {"imgMenu", {8, 8, 32, 32}},
                              {"cmbText", {48, 8, 312, 21}},
                              {"lblHint", {0, 219, 392, 13}},
                              {"splRules", {0, 0, 392, 5}},
                              {"memValues", {0, 5, 392, 227}},
                          });
}

// A top-aligned control shown after loading goes back to its described place above the
// splitter; the splitter then resizes it.
TEST_F(DescribedForm, AHiddenTopAlignedControlShownAgainTakesItsDesignedPlace) {
    // The form itself is not shown yet, so the new layout must not depend on a visible window.
    // memValues gives up the 60 that memRules takes: 227 - 60 = 167.
    FForm->memRules->Show();
    ExpectFigures(
        *FForm,
        {{"memRules", {0, 0, 392, 60}}, {"splRules", {0, 60, 392, 5}}, {"memValues", {0, 65, 392, 167}}});
    FForm->Show();
    // The splitter is on the second page, so that page is brought to the front before the user's
    // drag.
    FForm->pgcPages->SetActivePage(FForm->tabSecond);
    // Moving it down by 40 makes memRules 60 + 40 = 100 high, puts the splitter at 100 and leaves
    // memValues 232 - 105 = 127.
    FScope.User.DragSplitter(*FForm->splRules, 40);
    ExpectFigures(
        *FForm,
        {{"memRules", {0, 0, 392, 100}}, {"splRules", {0, 100, 392, 5}}, {"memValues", {0, 105, 392, 127}}});
}

TEST_F(DescribedForm, TheWindowIsMadeWhileReadingAndGetsTheDefaultPlacement) {
    EXPECT_TRUE(FForm->HandleAllocated());
    EXPECT_TRUE(FForm->Probe->Hooked());
    // The desktop's placement must already be in force when the components are told that loading
    // is over, not only after the form is finished.
    EXPECT_EQ(FForm->Probe->LoadedBounds, (TBounds{120, 90, 408, 327}));
    EXPECT_EQ(FForm->BoundsRect(), (TBounds{120, 90, 408, 327}));
    // A window handle does not imply a peer: in the tray test a form made the same way has none.
    // It is therefore asked for before FormPeer looks at it.
    FForm->PeerNeeded();
    EXPECT_EQ(FormPeer(*FForm).Bounds, (TBounds{120, 90, 408, 327}));
}

// Does not use the fixture, whose SetUp creates the form with the designed size. Here the desktop
// gives 300 more in width and 100 more in height.
TEST(DescribedFormPlacement, TheDesktopsDefaultPlacementIsTakenWhileReadingAndLaysOutTheControls) {
    RegisterSampleClasses();
    THeadlessScope scope;
    scope.WidgetSet.DefaultBounds = TBounds{30, 40, 708, 427};
    TfrmSample* form = nullptr;
    Application->CreateForm(form);
    EXPECT_EQ(form->Probe->LoadedBounds, (TBounds{30, 40, 708, 427}));
    EXPECT_EQ(form->BoundsRect(), (TBounds{30, 40, 708, 427}));
    // The client area is 700 x 400, so pnlButtons starts at 360 and pnlRight at 700 - 150 = 550.
    // The pages are 692 x 332, which leaves memValues 327 under the splitter, and the resize
    // handler gives the box 708 - 96 = 612.
    ExpectFigures(*form, {{"pnlButtons", {0, 360, 700, 40}},
                          {"pnlRight", {550, 0, 150, 40}},
                          {"memValues", {0, 5, 692, 327}},
                          {"cmbText", {48, 8, 612, 21}}});
    form->PeerNeeded();
    EXPECT_EQ(FormPeer(*form).Bounds, (TBounds{30, 40, 708, 427}));
}

TEST_F(DescribedForm, AUserResizeRunsTheHandlerAndTheAlignment) {
    Run([&] {
        // The click only reaches the logging handler; it is ShowMainForm that brings the form out
        // of the tray, so that there is a window to resize.
        FScope.User.TrayLeftClick();
        FForm->ticMain->ShowMainForm();
        FScope.User.Resize(*FForm, 508, 327);
        // 508 - 2 * 48 = 412. The next check makes sure the width set by the handler got through
        // to the peer as well as the model.
        EXPECT_EQ(FForm->cmbText->Width(), 412);
        EXPECT_EQ(HeadlessState(FForm->cmbText->Peer())->Bounds, (TBounds{48, 8, 412, 21}));
        // The client area is now 500 wide, so the right-aligned panel keeps its 150 and moves to
        // 350.
        EXPECT_EQ(FForm->pnlRight->BoundsRect(), (TBounds{350, 0, 150, 40}));
    });
}

TEST_F(DescribedForm, TheTrayAndItsMenuReachTheHandlers) {
    Run([&] {
        EXPECT_FALSE(FForm->Visible()); // started in the tray
        EXPECT_FALSE(FForm->HasPeer());
        EXPECT_TRUE(FScope.WidgetSet.TrayIcon().Visible);
        EXPECT_EQ(FScope.WidgetSet.TrayIcon().Icon.Width(), 2);
        FScope.User.TrayLeftClick();
        FScope.User.TrayRightClick();
        // The asterisk marks the default item. The first two captions are the entries the popup
        // handler has just made.
        EXPECT_EQ(FScope.User.MenuCaptions(),
                  (std::vector<std::string>{"one", "two", "-", "*&Show", "&Exit"}));
        FScope.User.ChooseMenuItem("two");
        FScope.User.TrayDoubleClick(); // the click, then the default item
        EXPECT_TRUE(FForm->Visible());
        EXPECT_TRUE(FormPeer(*FForm).OnScreen());
        FScope.User.Minimize(*FForm); // into the tray
        EXPECT_FALSE(FForm->Visible());
        // This popup runs the handler a second time, with the entries of the first one still in
        // the menu.
        FScope.User.TrayRightClick();
        FScope.User.ChooseMenuItem("&Show");
        EXPECT_TRUE(FForm->Visible());
        EXPECT_EQ(FForm->WindowState(), wsNormal);
    });
    // The loop ended because the session returned. Hiding the form in the tray must not count as
    // closing it.
    EXPECT_FALSE(Application->Terminated());
    // The second "tray click" is the first half of the double click. Right clicks, minimising and
    // showing leave no entry.
    EXPECT_EQ(FForm->Log, (std::vector<std::string>{"create", "tray click", "entry two", "tray click"}));
}

TEST_F(DescribedForm, TheBoxAndThePictureReachTheirHandlers) {
    Run([&] {
        FForm->ticMain->ShowMainForm();
        // Adding an item by code logs nothing; choosing it as the user does gives "change older".
        FForm->cmbText->Items()->Add("older");
        FScope.User.Choose(*FForm->cmbText, 0);
        FScope.User.Type(*FForm->cmbText, "s"); // the key is seen before it reaches the text
        // The length is given because the text holds a zero character: 3 + 1 + 4 = 8. Without it
        // the string would end at "cut" before reaching the clipboard, and the check below would
        // prove nothing.
        FScope.WidgetSet.SetClipboardText(std::string("cut\0here", 8));
        FScope.User.Click(*FForm->imgMenu); // text set by code is no change of the user's
        EXPECT_EQ(FForm->cmbText->Text(), "cut");
    });
    EXPECT_EQ(FForm->Log,
              (std::vector<std::string>{"create", "change older", "key s on older", "change olders"}));
}

// Only the close box sends the close message through the window's procedure; every way
// ends the program through the close query and the close handler.
TEST(DescribedFormExit, EveryWayOutRunsTheCloseHandlerAndOnlyTheCloseBoxSendsTheCloseMessage) {
    RegisterSampleClasses();
    // One way out of the program: whether the form is brought out of the tray first, the user's
    // action that ends it, and whether that action should reach the window as WM_CLOSE.
    struct TCase {
        const char* Name;
        bool ShowFirst;
        std::function<void(THeadlessScope&, TfrmSample&)> End;
        bool ThroughTheCloseMessage;
    } cases[] = {
        {"exit menu while hidden", false,
         [](THeadlessScope& s, TfrmSample&) {
             s.User.TrayRightClick();
             s.User.ChooseMenuItem("&Exit");
         },
         false},
        {"exit menu while shown", true,
         [](THeadlessScope& s, TfrmSample&) {
             s.User.TrayRightClick();
             s.User.ChooseMenuItem("&Exit");
         },
         false},
        {"close box", true, [](THeadlessScope& s, TfrmSample& f) { s.User.CloseBox(f); }, true},
    };
    for (const TCase& c : cases) {
        // Each case has its own scope and form, so the log and the probe's record start empty.
        THeadlessScope scope;
        TfrmSample* form = nullptr;
        Application->CreateForm(form);
        // Captures by reference, which works because Run calls it while the scope, the form and
        // the case are all still alive.
        scope.WidgetSet.LoopDriver = [&] {
            if (c.ShowFirst) form->ticMain->ShowMainForm();
            c.End(scope, *form);
        };
        Application->Run();
        EXPECT_TRUE(Application->Terminated()) << c.Name;
        // The form is read after Run has returned, so closing the main form must not destroy the
        // object.
        EXPECT_EQ(form->Log, (std::vector<std::string>{"create", "query", "close"})) << c.Name;
        EXPECT_EQ(form->Probe->Seen,
                  c.ThroughTheCloseMessage ? std::vector<UINT>{WM_CLOSE} : std::vector<UINT>{})
            << c.Name;
        // After the close box the probe is no longer hooked; after the menu's exit it still is.
        EXPECT_EQ(form->Probe->Hooked(), !c.ThroughTheCloseMessage) << c.Name;
    }
}

TEST_F(DescribedForm, AFailingCloseHandlerIsReportedAndTheNextExitTriesAgain) {
    FForm->FailClose = true;
    Run([&] {
        FForm->ticMain->ShowMainForm();
        // FormCloseQuery and FormClose both run and log before the exception. It must end up in
        // the scope's reports without breaking out of Run, and leave the form on screen.
        FScope.User.CloseBox(*FForm);
        EXPECT_FALSE(Application->Terminated());
        EXPECT_TRUE(FormPeer(*FForm).OnScreen());
        // The second attempt takes the other way out, through the menu, so the failure must not
        // block later closes of either kind.
        FForm->FailClose = false;
        FScope.User.TrayRightClick();
        FScope.User.ChooseMenuItem("&Exit");
    });
    EXPECT_EQ(FScope.Reported, std::vector<std::string>{"close failed"});
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(FForm->Log, (std::vector<std::string>{"create", "query", "close", "query", "close"}));
}

// Not the main form: owned by the application, shown modally, docked, or twice at once.
class DescribedDialog : public testing::Test {
protected:
    // The scope is a member and so already exists when this body runs. No form is made here: each
    // test constructs its own, with Application as the owner.
    DescribedDialog() { RegisterSampleClasses(); }
    THeadlessScope FScope;
};

TEST_F(DescribedDialog, EveryWayOfClosingRunsTheCloseQueryAndGivesItsResult) {
    // One way of closing, the result ShowModal must return for it, and the complete log. OK has an
    // extra "ok" entry because only btnOk has a click handler; btnCancel works by its ModalResult
    // alone.
    struct TCase {
        const char* Name;
        std::function<void(THeadlessScope&, TfrmSample&)> Close;
        TModalResult Result;
        std::vector<std::string> Log;
    } cases[] = {
        {"OK",
         [](THeadlessScope& s, TfrmSample& d) { s.User.Click(*d.btnOk); },
         mrOk,
         {"create", "ok", "query", "close"}},
        {"Cancel",
         [](THeadlessScope& s, TfrmSample& d) { s.User.Click(*d.btnCancel); },
         mrCancel,
         {"create", "query", "close"}},
        {"close box",
         [](THeadlessScope& s, TfrmSample& d) { s.User.CloseBox(d); },
         mrCancel,
         {"create", "query", "close"}},
    };
    for (const TCase& c : cases) {
        auto* d = new TfrmSample(Application);
        // Has to be in place before ShowModal, which calls it with the form being shown and
        // returns once the form has been closed.
        FScope.WidgetSet.ModalDriver = [&](TCustomForm& form) {
            // A failed ASSERT leaves only this driver function, not the test, so the form would
            // then not have been closed.
            ASSERT_EQ(&form, d);
            EXPECT_TRUE(FormPeer(*d).Modal);
            c.Close(FScope, *d);
        };
        EXPECT_EQ(d->ShowModal(), c.Result) << c.Name;
        EXPECT_EQ(d->Log, c.Log) << c.Name;
        EXPECT_FALSE(d->Visible()) << c.Name;
        // Closing only hides the dialog, which is why its log can still be read above. It is freed
        // here before the next case makes its own.
        delete d;
    }
}

TEST_F(DescribedDialog, DockedWithoutABorderItIsNotModalAndItsOkEndsTheHostsShowing) {
    auto* host = new TForm(Application);
    // The frame takes 8 of the width and 27 of the height, as it does for the sample form.
    host->SetBounds(0, 0, 608, 527); // client 600 x 500
    auto* place = new TPanel(host);
    place->SetBevelOuter(bvNone);
    place->SetAlign(alClient);
    place->SetParent(host);
    auto* d = new TfrmSample(Application);
    // Once it has a parent, the form is laid out like any other control: alClient replaces the
    // desktop's placement. Without a border its client area is its whole 600 x 500, so pnlButtons
    // sits at 500 - 40 = 460.
    d->SetParent(place);
    d->SetBorderStyle(bsNone);
    d->SetAlign(alClient);
    d->Show();
    EXPECT_EQ(d->BoundsRect(), (TBounds{0, 0, 600, 500}));
    EXPECT_EQ(d->pnlButtons->BoundsRect(), (TBounds{0, 460, 600, 40}));
    FScope.WidgetSet.ModalDriver = [&](TCustomForm& form) {
        EXPECT_EQ(&form, host);
        EXPECT_FALSE(FormPeer(*d).Modal);
        EXPECT_EQ(FormPeer(*d).BorderStyle, bsNone);
        // The click is on the docked form's button, but the result goes to the host, whose
        // ShowModal returns mrOk.
        FScope.User.Click(*d->btnOk);
    };
    EXPECT_EQ(host->ShowModal(), mrOk);
    // No "query" or "close": only the host is closed, and the docked form stays visible in its
    // place.
    EXPECT_EQ(d->Log, (std::vector<std::string>{"create", "ok"}));
    EXPECT_TRUE(d->Visible());
    EXPECT_EQ(d->Parent(), place);
}

TEST_F(DescribedDialog, TwoFormsAliveAtOnceHaveTwoNames) {
    auto* first = new TfrmSample(Application);
    auto* second = new TfrmSample(Application);
    EXPECT_EQ(first->Name(), "frmSample");
    // Both forms have the same owner and the first already holds the described name, so the second
    // gets a numbered one.
    EXPECT_EQ(second->Name(), "frmSample_1");
    delete first;
    auto* third = new TfrmSample(Application);
    // Deleting the first form frees the plain name, and the next form takes it again although the
    // second still goes by its numbered name.
    EXPECT_EQ(third->Name(), "frmSample");
}

} // namespace
} // namespace halvix
