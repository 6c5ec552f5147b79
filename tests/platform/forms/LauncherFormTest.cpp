// The launcher's window, described as the program describes it and run headless with
// handlers of the test's own: every control kind of the window loads in order with its
// settings, the aligned controls take their designed figures, the window is made while
// the description is read and gets the desktop's default placement, the program starts in
// the tray, and the window's ways in and out (tray, menu, buttons, close box, minimise,
// clipboard box) reach the handlers as the program expects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/StringList.h"
#include "platform/forms/Application.h"
#include "platform/forms/Bevel.h"
#include "platform/forms/Button.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CoolTrayIcon.h"
#include "platform/forms/Font.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Memo.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/Panel.h"
#include "platform/forms/Picture.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/TabSheet.h"
#include "platform/widgetset/headless/HeadlessScope.h"

#include "tests/support/FormsTestSupport.h"
#include "WindowHookProbe.h"

namespace halvix {
namespace {

// Feeds one textual form description to a form class, then drives the result through simulated
// user actions and compares models, peers and a log of handler calls. The reader matches the names
// in this text against the published fields and methods of TfrmProperties, so the two must change
// together. The fixture creates the form first and runs each session inside the message loop
// afterwards; a check placed after the loop sees the final state. Some references point forward:
// ActivePage and the search picture's PopupMenu name objects described further down.
constexpr const char* LauncherDescription = R"(object frmProperties: TfrmProperties
  Left = 291
  Top = 155
  Width = 519
  Height = 276
  Caption = 'Halvix - Properties'
  Font.Charset = 1
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Icon.Data = {02000100 FF0000FF FF00FF00}
  OldCreateOrder = False
  Position = poDefault
  OnClose = FormClose
  OnCreate = FormCreate
  OnResize = FormResize
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 0
    Top = 205
    Width = 511
    Height = 44
    Align = alBottom
    BevelOuter = bvNone
    Caption = ' '
    TabOrder = 0
    object Panel3: TPanel
      Left = 326
      Top = 0
      Width = 185
      Height = 44
      Align = alRight
      BevelOuter = bvNone
      Caption = ' '
      TabOrder = 0
      object btnExit: TButton
        Left = 12
        Top = 14
        Width = 75
        Height = 25
        Caption = 'E&xit'
        TabOrder = 0
        OnClick = btnExitClick
      end
      object btnOk: TButton
        Left = 100
        Top = 14
        Width = 75
        Height = 25
        Caption = 'OK'
        TabOrder = 1
        OnClick = btnOkClick
      end
    end
  end
  object PageControl1: TPageControl
    Left = 0
    Top = 0
    Width = 511
    Height = 205
    ActivePage = TabSheet1
    Align = alClient
    TabOrder = 1
    object TabSheet1: TTabSheet
      Caption = 'Search'
      object Bevel1: TBevel
        Left = 240
        Top = 81
        Width = 101
        Height = 33
        Shape = bsFrame
        Style = bsRaised
      end
      object imClipBoard: TImage
        Left = 3
        Top = 56
        Width = 17
        Height = 17
        Picture.Data = {01000100 FF808080}
        Transparent = True
        OnClick = imClipBoardClick
      end
      object imSearch: TImage
        Left = 240
        Top = 80
        Width = 100
        Height = 33
        Center = True
        Picture.Data = {02000100 FF0000FF FF00FF00}
        PopupMenu = mnuSearch
        OnClick = ticMainClick
      end
      object Label1: TLabel
        Left = 0
        Top = 164
        Width = 503
        Height = 13
        Align = alBottom
        Caption = 
          'Rigth click on search image to invoke search menu. Click to repeat' +
          ' last search.'
      end
      object cmbClipBoard: TComboBox
        Left = 24
        Top = 54
        Width = 321
        Height = 21
        ItemHeight = 13
        TabOrder = 0
        OnChange = cmbClipBoardChange
        OnKeyPress = cmbClipBoardKeyPress
      end
    end
    object TabSheet2: TTabSheet
      Caption = 'Customize'
      object memSearch: TMemo
        Left = 0
        Top = 0
        Width = 503
        Height = 136
        Align = alClient
        BorderStyle = bsNone
        Lines.Strings = (
          'AltaVista=http://www.altavista.com/cgi-bin/query?q=xxyyzz'
          'DejaNews=http://www.dejanews.com/dnquery.xp?QRY=xxyyzz')
        TabOrder = 0
        WordWrap = False
      end
      object Panel2: TPanel
        Left = 0
        Top = 136
        Width = 503
        Height = 41
        Align = alBottom
        Caption = ' '
        TabOrder = 1
      end
    end
  end
  object mnuSearch: TPopupMenu
    OnPopup = mnuSearchPopup
    object N2: TMenuItem
      Caption = '-'
    end
    object mitProperties: TMenuItem
      Caption = '&Properties'
      Default = True
      OnClick = mitPropertiesClick
    end
    object mitExit: TMenuItem
      Caption = '&Exit'
      OnClick = mitExitClick
    end
  end
  object ticMain: TCoolTrayIcon
    CycleInterval = 0
    Icon.Data = {02000100 FF0000FF FF00FF00}
    ShowHint = False
    PopupMenu = mnuSearch
    StartMinimized = True
    MinimizeToTray = True
    OnClick = ticMainClick
  end
  object Persistor1: TWindowHookProbe
    Tag = 256
  end
end
)";

// The window with handlers that do what the program's do, in short: searches are logged
// instead of sent to a browser.
class TfrmProperties : public TForm {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    // The description is read in the constructor body because the null initialisers of the fields
    // below run after TForm's constructor. Reading any earlier would have the component pointers
    // wiped again.
    explicit TfrmProperties(TComponent* AOwner) : TForm(AOwner) { InitializeForm(LauncherDescription); }

    void FormCreate(TObject*) { Log.push_back("create"); }
    // The entry is logged before the throw, so a failed attempt still counts as a "store" in the
    // log.
    void FormClose(TObject*, TCloseAction&) {
        Log.push_back("store");
        if (FailStore) throw Exception("store failed");
    }
    // The three steps depend on each other: the picture needs the box's new width and the bevel
    // needs the picture's new position. Width() is the outer width, so at 519 the box becomes 519
    // - 2 * 24 = 471 wide and the picture moves to 24 + 471 - 100 = 395.
    void FormResize(TObject*) {
        cmbClipBoard->SetWidth(Width() - 2 * cmbClipBoard->Left());
        imSearch->SetLeft(cmbClipBoard->Left() + cmbClipBoard->Width() - imSearch->Width());
        Bevel1->SetLeft(imSearch->Left());
    }
    // Both the tray icon and the search picture use this handler. It repeats the remembered search
    // if there is one and otherwise brings up the window.
    void ticMainClick(TObject*) {
        if (LastSearchItem)
            mitSearchClick(LastSearchItem);
        else
            ticMain->ShowMainForm();
    }
    // Hiding does not go through FormClose, so nothing is stored and the program keeps running;
    // the Exit handlers call Close instead.
    void btnOkClick(TObject*) { Hide(); }
    void btnExitClick(TObject*) { Close(); }
    void mitPropertiesClick(TObject*) { ticMain->ShowMainForm(); }
    void mitExitClick(TObject*) { Close(); }
    // Rebuilds the search entries from the memo at each opening, so edits to its lines show up the
    // next time the menu appears.
    void mnuSearchPopup(TObject*) {
        // The remembered entry is about to be removed from the menu, so the pointer is dropped
        // before the loop below. This is also why a left click after opening the menu shows the
        // window again.
        LastSearchItem = nullptr;
        // A previous search made its own entry the default; this gives the role back to
        // Properties.
        mitProperties->SetDefault(true);
        TMenuItem* items = mnuSearch->Items();
        // Counting down keeps the remaining indexes valid, since a deletion shifts only the items
        // behind it. Tag 1 marks the generated entries, so the separator, Properties and Exit
        // stay.
        for (int i = items->Count() - 1; i >= 0; --i)
            if (items->Items(i)->Tag() == 1) items->Delete(i);
        for (int i = 0; i < memSearch->Lines()->Count(); ++i) {
            auto* entry = new TMenuItem(this);
            // Names(i) is the part of the line before the equals sign, such as "AltaVista".
            entry->SetCaption(memSearch->Lines()->Names(i));
            entry->SetTag(1);
            entry->OnClick = [this](TObject* sender) { mitSearchClick(sender); };
            // Inserting at i puts the entries ahead of the fixed items and in the order of the
            // memo's lines.
            items->Insert(i, entry);
        }
    }
    // The clipboard is read at each call, so repeating a search uses the text present at that
    // moment, not the text of the first search. Making the entry the default lets a double click
    // on the tray icon choose it too.
    void mitSearchClick(TObject* Sender) {
        auto* entry = As<TMenuItem>(Sender);
        Log.push_back("search " + entry->Caption() + " for " + Clipboard().AsText());
        entry->SetDefault(true);
        LastSearchItem = entry;
    }
    void imClipBoardClick(TObject*) { cmbClipBoard->SetText(Clipboard().AsText()); }
    void cmbClipBoardChange(TObject*) { Clipboard().SetAsText(cmbClipBoard->Text()); }
    // This runs before the key takes effect. For an ordinary character the change handler then
    // copies the newer text; for Enter, which changes nothing, this copy is the only one.
    void cmbClipBoardKeyPress(TObject*, char&) { Clipboard().SetAsText(cmbClipBoard->Text()); }

    TPanel* Panel1 = nullptr;
    TPanel* Panel3 = nullptr;
    TButton* btnExit = nullptr;
    TButton* btnOk = nullptr;
    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TBevel* Bevel1 = nullptr;
    TImage* imClipBoard = nullptr;
    TImage* imSearch = nullptr;
    TLabel* Label1 = nullptr;
    TComboBox* cmbClipBoard = nullptr;
    TTabSheet* TabSheet2 = nullptr;
    TMemo* memSearch = nullptr;
    TPanel* Panel2 = nullptr;
    TPopupMenu* mnuSearch = nullptr;
    TMenuItem* N2 = nullptr;
    TMenuItem* mitProperties = nullptr;
    TMenuItem* mitExit = nullptr;
    TCoolTrayIcon* ticMain = nullptr;
    TWindowHookProbe* Persistor1 = nullptr;

    // Null until a search is chosen and again after the menu opens; it only refers to an entry of
    // the menu.
    TMenuItem* LastSearchItem = nullptr;
    std::vector<std::string> Log;
    bool FailStore = false;
};
// The strings are what the description is matched against, so a renamed control or handler needs
// its new name here as well. mitSearchClick is absent because no description names it; the popup
// handler attaches it in code.
HALVIX_PUBLISHED(TfrmProperties, TForm,
    Field("Panel1", &TfrmProperties::Panel1), Field("Panel3", &TfrmProperties::Panel3),
    Field("btnExit", &TfrmProperties::btnExit), Field("btnOk", &TfrmProperties::btnOk),
    Field("PageControl1", &TfrmProperties::PageControl1), Field("TabSheet1", &TfrmProperties::TabSheet1),
    Field("Bevel1", &TfrmProperties::Bevel1), Field("imClipBoard", &TfrmProperties::imClipBoard),
    Field("imSearch", &TfrmProperties::imSearch), Field("Label1", &TfrmProperties::Label1),
    Field("cmbClipBoard", &TfrmProperties::cmbClipBoard), Field("TabSheet2", &TfrmProperties::TabSheet2),
    Field("memSearch", &TfrmProperties::memSearch), Field("Panel2", &TfrmProperties::Panel2),
    Field("mnuSearch", &TfrmProperties::mnuSearch), Field("N2", &TfrmProperties::N2),
    Field("mitProperties", &TfrmProperties::mitProperties), Field("mitExit", &TfrmProperties::mitExit),
    Field("ticMain", &TfrmProperties::ticMain), Field("Persistor1", &TfrmProperties::Persistor1),
    Method("FormCreate", &TfrmProperties::FormCreate), Method("FormClose", &TfrmProperties::FormClose),
    Method("FormResize", &TfrmProperties::FormResize), Method("ticMainClick", &TfrmProperties::ticMainClick),
    Method("btnOkClick", &TfrmProperties::btnOkClick), Method("btnExitClick", &TfrmProperties::btnExitClick),
    Method("mitPropertiesClick", &TfrmProperties::mitPropertiesClick),
    Method("mitExitClick", &TfrmProperties::mitExitClick),
    Method("mnuSearchPopup", &TfrmProperties::mnuSearchPopup),
    Method("imClipBoardClick", &TfrmProperties::imClipBoardClick),
    Method("cmbClipBoardChange", &TfrmProperties::cmbClipBoardChange),
    Method("cmbClipBoardKeyPress", &TfrmProperties::cmbClipBoardKeyPress));

// The program's start: the application made the window its main form; the test then runs
// inside the message loop.
class LauncherForm : public testing::Test {
protected:
    void SetUp() override {
        // Must be set before CreateForm, because the form takes its placement while its
        // description is being read.
        Scope.WidgetSet.DefaultBounds = TBounds{120, 90, 519, 276};
        Application->CreateForm(Form);
    }
    // The session becomes the driver of the message loop and runs when Application->Run enters it.
    // Run returns once the session is over, even if nothing has ended the program.
    void Run(std::function<void()> session) {
        Scope.WidgetSet.LoopDriver = std::move(session);
        Application->Run();
    }
    // Going through the tray menu also triggers mnuSearchPopup, which forgets the last search. A
    // test that relies on a remembered search must not call this in between.
    void ShowWindow() {
        Scope.User.TrayRightClick();
        Scope.User.ChooseMenuItem("&Properties");
    }

    THeadlessScope Scope;
    TfrmProperties* Form = nullptr;
};

// A parent comes before its children, and a whole branch is finished before the next sibling
// starts: Panel1, Panel3 and its two buttons, then PageControl1.
TEST_F(LauncherForm, EveryComponentIsCreatedInTheDescribedOrder) {
    std::vector<std::string> names;
    for (int i = 0; i < Form->ComponentCount(); ++i) names.push_back(Form->Components(i)->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Panel1", "Panel3", "btnExit", "btnOk", "PageControl1", "TabSheet1",
                                               "Bevel1", "imClipBoard", "imSearch", "Label1", "cmbClipBoard",
                                               "TabSheet2", "memSearch", "Panel2", "mnuSearch", "N2",
                                               "mitProperties", "mitExit", "ticMain", "Persistor1"}));
    EXPECT_EQ(Form->Persistor1->LoadedSiblings, names); // all there when it was told
    EXPECT_EQ(Form->Log, std::vector<std::string>{"create"});
}

// Covers inherited and linked settings as well as plain values.
TEST_F(LauncherForm, TheSettingsOfTheDescriptionReachTheModels) {
    EXPECT_EQ(Form->Name(), "frmProperties");
    EXPECT_EQ(Form->Caption(), "Halvix - Properties");
    EXPECT_EQ(Form->Font()->Name(), "MS Sans Serif");
    // The description gives a height of -11 pixels; at 96 pixels per inch that is 11 * 72 / 96 =
    // 8.25, which comes out as 8 points.
    EXPECT_EQ(Form->Font()->Size(), 8);
    EXPECT_EQ(Form->Icon()->Width(), 2);
    EXPECT_EQ(Form->btnExit->Caption(), "E&xit");
    EXPECT_EQ(Form->btnExit->Font()->Name(), "MS Sans Serif"); // from its parents
    // The description splits this caption into two quoted pieces joined by a plus sign; they must
    // arrive as one string.
    EXPECT_EQ(Form->Label1->Caption(),
              "Rigth click on search image to invoke search menu. Click to repeat last search.");
    // TabSheet1 is named by the page control before the sheet itself has been read, so the link
    // can only be completed later.
    EXPECT_EQ(Form->PageControl1->ActivePage(), Form->TabSheet1);
    EXPECT_EQ(Form->TabSheet2->Caption(), "Customize");
    EXPECT_EQ(Form->memSearch->Lines()->Count(), 2);
    EXPECT_FALSE(Form->memSearch->WordWrap());
    EXPECT_EQ(Form->memSearch->BorderStyle(), bsNone);
    EXPECT_EQ(Form->imSearch->PopupMenu(), Form->mnuSearch);
    EXPECT_TRUE(Form->imSearch->Center());
    EXPECT_TRUE(Form->imClipBoard->Transparent());
    EXPECT_EQ(Form->ticMain->PopupMenu(), Form->mnuSearch);
    EXPECT_EQ(Form->mnuSearch->DefaultItem(), Form->mitProperties);
    EXPECT_EQ(Form->mnuSearch->Items()->Count(), 3);
    EXPECT_TRUE(Form->N2->IsLine());
    EXPECT_EQ(Form->Persistor1->Tag(), 256);
}

// Bounds are left, top, width and height relative to the control's parent.
struct TFigure {
    const char* Name;
    TBounds Bounds;
};

// The designed figures: a 519 x 276 window in a sizeable frame has a 511 x 249 client area.
TEST_F(LauncherForm, TheAlignedControlsTakeTheirDesignedFigures) {
    // The client height of 249 less Panel1's 44 leaves 205 for the page control, whose sheets lose
    // 8 in width and 28 in height, giving 503 x 177. Bevel1, imSearch and cmbClipBoard differ from
    // the description because FormResize has already moved them, for example from 240 to 395.
    const TFigure figures[] = {
        {"Panel1", {0, 205, 511, 44}},       {"Panel3", {326, 0, 185, 44}},
        {"btnExit", {12, 14, 75, 25}},       {"btnOk", {100, 14, 75, 25}},
        {"PageControl1", {0, 0, 511, 205}},  {"TabSheet1", {4, 24, 503, 177}},
        {"Bevel1", {395, 81, 101, 33}},      {"imClipBoard", {3, 56, 17, 17}},
        {"imSearch", {395, 80, 100, 33}},    {"Label1", {0, 164, 503, 13}},
        {"cmbClipBoard", {24, 54, 471, 21}}, {"TabSheet2", {4, 24, 503, 177}},
        {"memSearch", {0, 0, 503, 136}},     {"Panel2", {0, 136, 503, 41}},
    };
    for (const TFigure& f : figures) {
        auto* control = As<TControl>(Form->FindComponent(f.Name));
        EXPECT_EQ(control->BoundsRect(), f.Bounds) << f.Name;
    }
}

TEST_F(LauncherForm, TheWindowIsMadeWhileReadingAndGetsTheDefaultPlacement) {
    EXPECT_TRUE(Form->HandleAllocated());
    // The probe recorded these bounds when loading finished. They are the desktop's 120, 90 rather
    // than the 291, 155 of the description, because Position is poDefault.
    EXPECT_EQ(Form->Persistor1->LoadedBounds, (TBounds{120, 90, 519, 276}));
    EXPECT_EQ(Form->BoundsRect(), (TBounds{120, 90, 519, 276}));
    EXPECT_TRUE(Form->Persistor1->Hooked());
    // Creating the peer must not move the form away from the placement it already has.
    Form->PeerNeeded();
    EXPECT_EQ(FormPeer(*Form).Bounds, (TBounds{120, 90, 519, 276}));
}

// Stands outside the fixture because SetUp creates the form with its own default bounds, and these
// have to be in place before that.
TEST(LauncherFormPlacement, ASizeGivenByTheDesktopLaysOutTheSearchPage) {
    THeadlessScope scope;
    scope.WidgetSet.DefaultBounds = TBounds{30, 40, 700, 400};
    TfrmProperties* form = nullptr;
    Application->CreateForm(form);
    EXPECT_EQ(form->BoundsRect(), (TBounds{30, 40, 700, 400}));
    // The box is 700 - 48 = 652 wide and the picture lies at 24 + 652 - 100 = 576. The client area
    // is 692 x 373, so Panel1 starts at 373 - 44 = 329 and the memo keeps 373 - 44 - 28 - 41 = 260
    // in height.
    EXPECT_EQ(form->cmbClipBoard->Width(), 652);
    EXPECT_EQ(form->imSearch->Left(), 576);
    EXPECT_EQ(form->Panel1->BoundsRect(), (TBounds{0, 329, 692, 44}));
    EXPECT_EQ(form->memSearch->BoundsRect(), (TBounds{0, 0, 684, 260}));
}

TEST_F(LauncherForm, TheProgramStartsInTheTrayWithTheWindowHidden) {
    Run([&] {
        EXPECT_FALSE(Form->Visible());
        // A form that has not been shown yet has no peer, although its window handle was allocated
        // during loading.
        EXPECT_FALSE(Form->HasPeer());
        EXPECT_TRUE(Scope.WidgetSet.TrayIcon().Visible);
        EXPECT_EQ(Scope.WidgetSet.TrayIcon().Icon.Width(), 2);
    });
}

TEST_F(LauncherForm, AResizeLaysOutTheSearchPageByTheOuterWidth) {
    Run([&] {
        ShowWindow();
        Scope.User.Resize(*Form, 600, 276);
        // 600 - 48 gives 552, and 24 + 552 - 100 gives 476. The peer is checked separately below,
        // since a correct model alone would not prove that the screen followed.
        EXPECT_EQ(Form->cmbClipBoard->Width(), 552);
        EXPECT_EQ(Form->imSearch->Left(), 476);
        EXPECT_EQ(Form->Bevel1->Left(), 476);
        EXPECT_EQ(HeadlessState(Form->cmbClipBoard->Peer())->Bounds, (TBounds{24, 54, 552, 21}));
        // The right-aligned panel follows the client width instead: 600 - 8 - 185 = 407.
        EXPECT_EQ(Form->Panel3->BoundsRect(), (TBounds{407, 0, 185, 44}));
    });
}

TEST_F(LauncherForm, TheWindowComesAndGoesWithoutEndingTheProgram) {
    Run([&] {
        Scope.User.TrayLeftClick(); // no search yet: shows the window
        EXPECT_TRUE(FormPeer(*Form).OnScreen());
        Scope.User.TrayLeftClick(); // shows it again, no toggling
        EXPECT_TRUE(Form->Visible());
        Scope.User.Click(*Form->btnOk);
        EXPECT_FALSE(Form->Visible());
        ShowWindow();
        EXPECT_TRUE(Form->Visible());
        // MinimizeToTray turns minimising into hiding, so the form is no longer visible.
        Scope.User.Minimize(*Form);
        EXPECT_FALSE(Form->Visible());
        Scope.User.TrayDoubleClick();
        EXPECT_TRUE(Form->Visible());
        // Coming back from the tray must also undo the minimised state, not just make the form
        // visible.
        EXPECT_EQ(Form->WindowState(), wsNormal);
    });
    EXPECT_FALSE(Application->Terminated());
    // No "store" entry: hiding and minimising never reached FormClose.
    EXPECT_EQ(Form->Log, std::vector<std::string>{"create"});
}

TEST_F(LauncherForm, ASearchFromTheMenuIsRepeatedByALeftClickUntilTheMenuOpensAgain) {
    Clipboard().SetAsText("first");
    Run([&] {
        Scope.User.TrayRightClick();
        // The star marks the default item, which is Properties again each time the menu opens, and
        // "-" is the separator N2.
        EXPECT_EQ(Scope.User.MenuCaptions(),
                  (std::vector<std::string>{"AltaVista", "DejaNews", "-", "*&Properties", "&Exit"}));
        Scope.User.ChooseMenuItem("DejaNews");
        // Changed between the searches to show that a repeat reads the clipboard afresh.
        Clipboard().SetAsText("second");
        Scope.User.TrayLeftClick();
        Scope.User.TrayDoubleClick(); // a click, then the default item: the search twice
        Scope.User.TrayRightClick();
        Scope.User.DismissMenu();
        Scope.User.TrayLeftClick(); // the last search was cleared: the window
        EXPECT_TRUE(Form->Visible());
    });
    EXPECT_EQ(Form->Log, (std::vector<std::string>{"create", "search DejaNews for first", "search DejaNews for second",
                                                   "search DejaNews for second", "search DejaNews for second"}));
}

TEST_F(LauncherForm, TheClipboardBoxAndPictureCopyBothWays) {
    Run([&] {
        ShowWindow();
        Form->cmbClipBoard->Items()->Add("older query");
        Scope.User.Choose(*Form->cmbClipBoard, 0);
        EXPECT_EQ(Clipboard().AsText(), "older query");
        // Writing text leaves a single format on the clipboard.
        EXPECT_EQ(Scope.WidgetSet.ClipboardFormats.size(), 1u);
        Scope.User.Type(*Form->cmbClipBoard, "s");
        EXPECT_EQ(Form->cmbClipBoard->Text(), "older querys");
        Scope.User.Type(*Form->cmbClipBoard, "\r"); // the key sees the text before it; Enter changes nothing
        EXPECT_EQ(Clipboard().AsText(), "older querys");
        // With only a picture on the clipboard AsText yields an empty string, so the click empties
        // the box.
        Scope.WidgetSet.ClipboardFormats = {{"image/png", "\x89PNG"}};
        Scope.User.Click(*Form->imClipBoard);
        EXPECT_EQ(Form->cmbClipBoard->Text(), "");
        // The explicit length of 8 keeps the embedded zero character; without it the string would
        // already end after "cut". The box must receive only the part before the zero.
        Scope.WidgetSet.SetClipboardText(std::string("cut\0here", 8));
        Scope.User.Click(*Form->imClipBoard);
        EXPECT_EQ(Form->cmbClipBoard->Text(), "cut");
        // Neither typing nor setting the text adds to the drop-down list.
        EXPECT_EQ(Form->cmbClipBoard->Items()->Count(), 1);
    });
}

// One way of ending the program. End receives the scope and form as arguments because the cases
// are built before any fixture exists. Name also becomes the test's suffix, so it has to be unique
// and free of spaces.
struct TEndCase {
    const char* Name;
    std::function<void(THeadlessScope&, TfrmProperties&)> End;
    bool ThroughTheCloseMessage;
};

class LauncherEnd : public LauncherForm, public testing::WithParamInterface<TEndCase> {};

TEST_P(LauncherEnd, EveryWayOutStoresTheSettingsAndEndsTheProgram) {
    Run([&] {
        // The hidden case is recognised by its name, so renaming it in the list below would make
        // the window appear first.
        if (std::string(GetParam().Name) != "ExitMenuWhileHidden") ShowWindow();
        GetParam().End(Scope, *Form);
    });
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Form->Log, (std::vector<std::string>{"create", "store"}));
    // Only the close box sends WM_CLOSE through the probe's hook, and after that way out the probe
    // is no longer hooked. The other ways call Close directly, leaving nothing seen and the hook
    // in place.
    EXPECT_EQ(Form->Persistor1->Seen, GetParam().ThroughTheCloseMessage ? std::vector<UINT>{WM_CLOSE} : std::vector<UINT>{});
    EXPECT_EQ(Form->Persistor1->Hooked(), !GetParam().ThroughTheCloseMessage);
}

INSTANTIATE_TEST_SUITE_P(Ways, LauncherEnd,
    testing::Values(
        TEndCase{"ExitButton", [](THeadlessScope& s, TfrmProperties& f) { s.User.Click(*f.btnExit); }, false},
        TEndCase{"ExitMenu",
                 [](THeadlessScope& s, TfrmProperties&) {
                     s.User.TrayRightClick();
                     s.User.ChooseMenuItem("&Exit");
                 },
                 false},
        TEndCase{"ExitMenuWhileHidden",
                 [](THeadlessScope& s, TfrmProperties&) {
                     s.User.TrayRightClick();
                     s.User.ChooseMenuItem("&Exit");
                 },
                 false},
        TEndCase{"CloseBox", [](THeadlessScope& s, TfrmProperties& f) { s.User.CloseBox(f); }, true}),
    [](const testing::TestParamInfo<TEndCase>& info) { return info.param.Name; });

// An exception from FormClose is reported and stops the closing, while the message loop goes on.
// The window stays on screen and the next exit runs FormClose again, hence two "store" entries but
// only one reported error.
TEST_F(LauncherForm, AFailedStoreInterruptsTheClosingAndTheNextExitTriesAgain) {
    Form->FailStore = true;
    Run([&] {
        ShowWindow();
        Scope.User.Click(*Form->btnExit);
        EXPECT_FALSE(Application->Terminated());
        EXPECT_TRUE(FormPeer(*Form).OnScreen());
        Form->FailStore = false;
        Scope.User.TrayRightClick();
        Scope.User.ChooseMenuItem("&Exit");
    });
    EXPECT_EQ(Scope.Reported, std::vector<std::string>{"store failed"});
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Form->Log, (std::vector<std::string>{"create", "store", "store"}));
}

} // namespace
} // namespace halvix
