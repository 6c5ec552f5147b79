// The launcher's window and tray icon: the described components, the start state, the
// states of the window table, the layout on resize, the clipboard box, and the reporting
// of errors raised in handlers.
#include "LauncherFixture.h"

#include "app/ProgramPictures.h"
#include "persistor/Persistor.h"
#include "platform/forms/Bevel.h"
#include "platform/forms/Button.h"
#include "platform/forms/CoolTrayIcon.h"
#include "platform/forms/Font.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/Panel.h"
#include "platform/forms/Picture.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/TabSheet.h"
#include "platform/registry/Registry.h"
#include "tests/support/FormsTestSupport.h"

namespace halvix {
namespace {

using ::testing::ElementsAre;

// Plays the user against a headless desktop and compares three views of the result: the form's own
// properties, the state its peers hold, and what is stored in the registry. The first tests check
// the form as it stands after its description is read; the later ones click, type, resize and
// exit. The stored left edge serves as the sign that settings were written: it must be missing
// after hiding and showing, and present after an exit. The placement test builds its own form,
// because the desktop's default bounds must be set before the form is created.
constexpr char SettingsKey[] = "SOFTWARE\\mervik\\Halvix\\TfrmProperties";

// The window's left edge as the last store left it in the registry, or "" when nothing
// was stored.
std::string StoredLeft() {
    // A missing key and a missing value both give "", so a caller learns only whether the left
    // edge has been stored.
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!reg.OpenKeyReadOnly(SettingsKey) || !reg.ValueExists(".frmProperties.Left")) return "";
    return reg.ReadString(".frmProperties.Left");
}

// Rows are matched by position, so a component added in the middle of the description needs its
// row at the same place. An empty parent stands for a component that reports none, such as the
// popup menu or the tray icon.
TEST_F(LauncherTest, DescribedComponentsInOrder) {
    struct TRow {
        const char* Name;
        const char* Class;
        const char* Parent;
    } rows[] = {
        {"Panel1", "TPanel", "frmProperties"},
        {"Panel3", "TPanel", "Panel1"},
        {"btnExit", "TButton", "Panel3"},
        {"btnOk", "TButton", "Panel3"},
        {"PageControl1", "TPageControl", "frmProperties"},
        {"TabSheet1", "TTabSheet", "PageControl1"},
        {"Bevel1", "TBevel", "TabSheet1"},
        {"imClipBoard", "TImage", "TabSheet1"},
        {"imSearch", "TImage", "TabSheet1"},
        {"Label1", "TLabel", "TabSheet1"},
        {"cmbClipBoard", "TComboBox", "TabSheet1"},
        {"TabSheet2", "TTabSheet", "PageControl1"},
        {"memSearch", "TMemo", "TabSheet2"},
        {"Panel2", "TPanel", "TabSheet2"},
        {"Panel4", "TPanel", "Panel2"},
        {"btnImport", "TButton", "Panel4"},
        {"mnuSearch", "TPopupMenu", ""},
        {"N2", "TMenuItem", "mnuSearch"},
        {"mitProperties", "TMenuItem", "mnuSearch"},
        {"mitExit", "TMenuItem", "mnuSearch"},
        {"ticMain", "TCoolTrayIcon", ""},
        {"Persistor1", "TPersistor", ""},
    };
    // This must stop the test on a mismatch, since the loop runs to the form's count and would
    // read past the table if the form had more components.
    ASSERT_EQ(Form->ComponentCount(), static_cast<int>(std::size(rows)));
    for (int i = 0; i < Form->ComponentCount(); ++i) {
        TComponent* c = Form->Components(i);
        EXPECT_EQ(c->Name(), rows[i].Name);
        EXPECT_EQ(c->ClassInfo().Name(), rows[i].Class) << rows[i].Name;
        TComponent* parent = c->GetParentComponent();
        EXPECT_EQ(parent ? parent->Name() : "", rows[i].Parent) << rows[i].Name;
    }
}

TEST_F(LauncherTest, CaptionsEventsAndSettings) {
    EXPECT_EQ(Form->Name(), "frmProperties");
    EXPECT_EQ(Form->Caption(), "Halvix - Properties");
    EXPECT_EQ(Form->Font()->Name(), "MS Sans Serif");
    // Height and size are one setting seen twice: 11 pixels at 96 per inch are 11 * 72 / 96 = 8.25
    // points, given as 8.
    EXPECT_EQ(Form->Font()->Height(), -11);
    EXPECT_EQ(Form->Font()->Size(), 8);
    EXPECT_EQ(Form->btnExit->Font()->Name(), "MS Sans Serif"); // from its parents
    EXPECT_EQ(Form->Position(), poDefault);
    EXPECT_EQ(Form->btnExit->Caption(), "E&xit");
    EXPECT_EQ(Form->btnOk->Caption(), "OK");
    EXPECT_EQ(Form->TabSheet1->Caption(), "Search");
    EXPECT_EQ(Form->TabSheet2->Caption(), "Customize");
    EXPECT_EQ(Form->PageControl1->ActivePage(), Form->TabSheet1);
    EXPECT_EQ(Form->Label1->Caption(),
              "Rigth click on search image to invoke search menu. Click to repeat last search.");
    EXPECT_EQ(Form->imSearch->PopupMenu(), Form->mnuSearch);
    EXPECT_TRUE(Form->imSearch->Center());
    EXPECT_TRUE(Form->imClipBoard->Transparent());
    EXPECT_FALSE(Form->memSearch->WordWrap());
    EXPECT_EQ(Form->memSearch->BorderStyle(), bsNone);
    EXPECT_EQ(Form->Panel2->Height(), 41);
    EXPECT_EQ(Form->Panel1->Height(), 44);
    EXPECT_EQ(Form->Panel3->Width(), 185);
    // Laid out once for the design width 519.
    EXPECT_EQ(Form->Bevel1->BoundsRect(), (TBounds{395, 81, 101, 33}));
    EXPECT_EQ(Form->imSearch->BoundsRect(), (TBounds{395, 80, 100, 33}));
    // The page is 503 wide; the box starts at 24 and ends at 495, 8 short of the edge. The image
    // ends there too: 395 + 100.
    EXPECT_EQ(Form->cmbClipBoard->BoundsRect().Width, 471);

    TCoolTrayIcon* tray = Form->ticMain;
    EXPECT_EQ(tray->PopupMenu(), Form->mnuSearch);
    EXPECT_TRUE(tray->StartMinimized());
    EXPECT_TRUE(tray->MinimizeToTray());
    EXPECT_FALSE(tray->ShowHint());
    EXPECT_EQ(tray->CycleInterval(), 0);
    for (TMenuItem* item : {Form->N2, Form->mitProperties, Form->mitExit}) EXPECT_EQ(item->Tag(), 0);
    EXPECT_EQ(Form->mnuSearch->Items()->Count(), 3);
    EXPECT_TRUE(Form->N2->IsLine());
    EXPECT_EQ(Form->mnuSearch->DefaultItem(), Form->mitProperties);
    EXPECT_EQ(Form->Persistor1->Tag(), 256);
}

// A 519 x 276 window in a sizeable frame has a 511 x 249 client area.
TEST_F(LauncherTest, AlignedControlsTakeTheirDesignedFigures) {
    // The figures follow from each other. Panel1 takes the bottom 44 of 249, leaving 205 for the
    // pages; Panel3 starts at 511 - 185 = 326. A page loses 4 at the left, right and bottom and 24
    // at the top, which gives 503 x 177. Panel2 takes 41 of that, so the memo keeps 136.
    const std::pair<const char*, TBounds> figures[] = {
        {"Panel1", {0, 205, 511, 44}},       {"Panel3", {326, 0, 185, 44}},
        {"btnExit", {12, 14, 75, 25}},       {"btnOk", {100, 14, 75, 25}},
        {"PageControl1", {0, 0, 511, 205}},  {"TabSheet1", {4, 24, 503, 177}},
        {"Bevel1", {395, 81, 101, 33}},      {"imClipBoard", {3, 56, 17, 17}},
        {"imSearch", {395, 80, 100, 33}},    {"Label1", {0, 164, 503, 13}},
        {"cmbClipBoard", {24, 54, 471, 21}}, {"TabSheet2", {4, 24, 503, 177}},
        {"memSearch", {0, 0, 503, 136}},     {"Panel2", {0, 136, 503, 41}},
        {"Panel4", {412, 1, 90, 39}},        {"btnImport", {8, 7, 75, 25}},
    };
    for (const auto& [name, bounds] : figures)
        EXPECT_EQ(dynamic_cast<TControl&>(*Form->FindComponent(name)).BoundsRect(), bounds) << name;
}

// The persistor hooks the window while the description is read, so the window exists
// before the form has heard that loading is over.
TEST_F(LauncherTest, TheWindowIsMadeWhileReading) {
    EXPECT_TRUE(Form->HandleAllocated());
    EXPECT_TRUE(Form->Persistor1->Hooked());
}

// Nothing stored yet: the desktop's default placement, and the search page laid out for it.
TEST(LauncherPlacement, ASizeGivenByTheDesktopLaysOutTheWindow) {
    RegisterLauncherClasses();
    testsupport::PrivateHive hive;
    THeadlessScope headless;
    // Has to come before CreateForm, which takes the placement from here when nothing is stored.
    headless.WidgetSet.DefaultBounds = TBounds{30, 40, 700, 400};
    TfrmProperties* form = nullptr;
    Application->CreateForm(form);
    EXPECT_EQ(form->BoundsRect(), (TBounds{30, 40, 700, 400}));
    // The page is 700 - 8 - 8 = 684 wide, so the box gets 684 - 32 = 652 and the image starts at
    // 684 - 108 = 576.
    EXPECT_EQ(form->cmbClipBoard->Width(), 652);
    EXPECT_EQ(form->imSearch->Left(), 576);
    EXPECT_EQ(form->Bevel1->Left(), 576);
    // The client area is 692 x 373, so the panel starts at 373 - 44 = 329. The memo below gets 329
    // - 28 - 41 = 260 in height.
    EXPECT_EQ(form->Panel1->BoundsRect(), (TBounds{0, 329, 692, 44}));
    EXPECT_EQ(form->memSearch->BoundsRect(), (TBounds{0, 0, 684, 260}));
    // The layout above is checked before the peer is asked for; the peer must then take over the
    // same bounds.
    form->PeerNeeded();
    EXPECT_EQ(FormPeer(*form).Bounds, (TBounds{30, 40, 700, 400}));
}

// The drawing functions are run again and their results compared with the pictures on the form, so
// a changed drawing passes as long as the sizes stay and the form uses the same one.
TEST_F(LauncherTest, PicturesAreDrawn) {
    TPicture icon, clip;
    DrawProgramIcon(icon);
    DrawClipboardPicture(clip);
    EXPECT_EQ(icon.Width(), 32);
    EXPECT_EQ(icon.Height(), 32);
    EXPECT_EQ(clip.Width(), 12);
    EXPECT_EQ(clip.Height(), 15);
    EXPECT_TRUE(*Form->Icon() == icon);
    EXPECT_TRUE(*Form->imSearch->Picture() == icon);
    EXPECT_TRUE(*Form->imClipBoard->Picture() == clip);
    EXPECT_TRUE(Screen().TrayIcon().Icon == icon);
}

TEST_F(LauncherTest, StartsInTheTrayWithoutWindow) {
    EXPECT_FALSE(Application->ShowMainForm());
    EXPECT_FALSE(Form->Visible());
    // Having a window handle and having a peer are separate: the handle is allocated during
    // reading, yet a form that starts in the tray has no peer.
    EXPECT_FALSE(Form->HasPeer());
    EXPECT_TRUE(Screen().TrayIcon().Visible);
    EXPECT_EQ(Screen().TrayIcon().Hint, "");
    EXPECT_EQ(Form->LastSearchItem, nullptr);
    EXPECT_TRUE(VarIsEmpty(Form->Browser));
}

// The window's states: in the tray, shown, and the ways between them.
TEST_F(LauncherTest, WindowStates) {
    // From here on each step starts in the state the step before it left, so the order of the
    // blocks matters.
    User().TrayLeftClick();
    EXPECT_TRUE(Form->Visible());
    EXPECT_TRUE(FormPeer(*Form).OnScreen());
    EXPECT_TRUE(Form->Active());
    User().TrayLeftClick(); // no toggling
    EXPECT_TRUE(Form->Visible());

    User().Click(*Form->btnOk);
    EXPECT_FALSE(Form->Visible());
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(Screen().TrayIcon().Visible);

    User().TrayRightClick();
    User().ChooseMenuItem("&Properties");
    EXPECT_TRUE(Form->Visible());

    // With the tray icon present, minimising hides the form instead of leaving it in the taskbar.
    User().Minimize(*Form);
    EXPECT_FALSE(Form->Visible());
    User().TrayDoubleClick(); // "&Properties" is the default item
    EXPECT_TRUE(Form->Visible());
    // Coming back from the tray must also undo the minimised state, or the form would be visible
    // and still minimised. The next block checks the same for a single click.
    EXPECT_EQ(Form->WindowState(), wsNormal);

    User().Minimize(*Form);
    User().TrayLeftClick();
    EXPECT_TRUE(Form->Visible());
    EXPECT_EQ(Form->WindowState(), wsNormal);
    EXPECT_TRUE(Headless.Reported.empty());
    EXPECT_FALSE(Application->Terminated());
    EXPECT_EQ(StoredLeft(), "") << "hiding and showing store nothing";
}

// Where the desktop has no notification area, nothing could bring a hidden window back:
// "OK" and minimising leave it minimised in the taskbar. A tray that appears later takes
// the window again.
TEST_F(LauncherTest, WithoutATrayTheWindowIsMinimisedNeverHidden) {
    // Set after the form was created, so the form has to respond to the tray being absent when the
    // window is put away, and to its return further down.
    Screen().NotificationArea = false;
    struct TCase {
        const char* Name;
        std::function<void(LauncherTest&)> Do;
    } cases[] = {
        {"OK", [](LauncherTest& t) { t.User().Click(*t.Form->btnOk); }},
        {"minimise", [](LauncherTest& t) { t.User().Minimize(*t.Form); }},
    };
    // The form stays visible and minimised in its own state and in the peer's; checking both
    // catches a form that only believes it was minimised. ShowWindow then has to restore it, which
    // also readies it for the next case.
    for (const TCase& c : cases) {
        Form->ShowWindow();
        c.Do(*this);
        EXPECT_TRUE(Form->Visible()) << c.Name;
        EXPECT_EQ(Form->WindowState(), wsMinimized) << c.Name;
        EXPECT_EQ(FormPeer(*Form).WindowState, wsMinimized) << c.Name;
        EXPECT_TRUE(FormPeer(*Form).Visible) << c.Name;
        Form->ShowWindow(); // as a later start of the program asks
        EXPECT_EQ(Form->WindowState(), wsNormal) << c.Name;
        EXPECT_TRUE(Form->Visible()) << c.Name;
    }
    Screen().NotificationArea = true;
    User().Click(*Form->btnOk);
    EXPECT_FALSE(Form->Visible());
    EXPECT_TRUE(Headless.Reported.empty());
}

TEST_F(LauncherTest, EveryExitEndsTheProgram) {
    struct TExit {
        const char* Name;
        // Takes the fixture and not the form, because Form is replaced in each round of the loop
        // below.
        std::function<void(LauncherTest&)> Do;
    } exits[] = {
        {"E&xit", [](LauncherTest& t) { t.User().TrayLeftClick(), t.User().Click(*t.Form->btnExit); }},
        {"&Exit", [](LauncherTest& t) { t.User().TrayRightClick(), t.User().ChooseMenuItem("&Exit"); }},
        {"&Exit while shown",
         [](LauncherTest& t) {
             t.User().TrayLeftClick();
             t.User().TrayRightClick(), t.User().ChooseMenuItem("&Exit");
         }},
        {"close box", [](LauncherTest& t) { t.User().TrayLeftClick(), t.User().CloseBox(*t.Form); }},
    };
    for (const TExit& e : exits) {
        // Each exit leaves the application terminated, so every round starts it afresh and
        // destroys the old form. Form must not be used between DestroyComponents and CreateForm.
        Application->Initialize();
        Application->DestroyComponents();
        TRegistry registry;
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        // Deleted after the old form is gone and before the new one is made, so a left edge found
        // later comes from this round and not from an earlier exit.
        registry.DeleteKey(SettingsKey);
        Application->CreateForm(Form);
        e.Do(*this);
        EXPECT_TRUE(Application->Terminated()) << e.Name;
        EXPECT_NE(StoredLeft(), "") << e.Name << ": the settings are stored";
        // Only the close box sends the close message, which takes the persistor's hook off.
        EXPECT_EQ(Form->Persistor1->Hooked(), std::string(e.Name) != "close box") << e.Name;
    }
}

TEST_F(LauncherTest, ResizeLaysOutTheSearchPage) {
    struct TCase {
        // The box is the window width less 48 and the image starts at the width less 124. For 300
        // the page is 300 - 16 = 284 wide, so the box gets 284 - 32 = 252 and the image starts at
        // 284 - 108 = 176.
        int Width, Box, Image;
    } cases[] = {{519, 471, 395}, {600, 552, 476}, {300, 252, 176}};
    for (const TCase& c : cases) {
        // Shows the window in the first round; later it is already shown and the click leaves it
        // so.
        User().TrayLeftClick();
        User().Resize(*Form, c.Width, 300);
        EXPECT_EQ(Form->cmbClipBoard->Width(), c.Box) << c.Width;
        EXPECT_EQ(Form->cmbClipBoard->Left(), 24);
        EXPECT_EQ(Form->imSearch->Left(), c.Image) << c.Width;
        EXPECT_EQ(Form->Bevel1->Left(), c.Image) << c.Width;
        EXPECT_EQ(Form->imSearch->Top(), 80);
        EXPECT_EQ(Form->Bevel1->Top(), 81);
        // The form's figures could be right while the control on the desktop kept its old place,
        // so the peer is compared as well.
        EXPECT_EQ(HeadlessState(Form->cmbClipBoard->Peer())->Bounds, (TBounds{24, 54, c.Box, 21})) << c.Width;
        // The panel keeps its width and follows the right edge of the client area, which is 8
        // narrower than the window.
        EXPECT_EQ(Form->Panel3->BoundsRect(), (TBounds{c.Width - 8 - 185, 0, 185, 44})) << c.Width;
    }
}

TEST_F(LauncherTest, ClipboardBox) {
    TComboBox& box = *Form->cmbClipBoard;
    box.Items()->SetText("older\nnewer");
    User().TrayLeftClick();

    User().Type(box, "ab");
    EXPECT_EQ(Clipboard().AsText(), "ab");
    // Other text is put there first; otherwise the next check would pass even if the key copied
    // nothing.
    Clipboard().SetAsText("elsewhere");
    User().Type(box, "\r"); // a key that changes nothing copies the text again
    EXPECT_EQ(Clipboard().AsText(), "ab");

    // The editing shortcuts (Ctrl+A, C, V, X, Y, Z) leave the clipboard to their own action.
    for (char key : {'\x01', '\x03', '\x16', '\x18', '\x19', '\x1a'}) {
        Clipboard().SetAsText("to paste");
        User().Type(box, std::string(1, key));
        EXPECT_EQ(Clipboard().AsText(), "to paste") << int(key);
    }

    // Clipboard text ends with a zero byte. The explicit length keeps it, since a string built
    // from the bare literal would stop before it.
    Screen().ClipboardFormats = {{"image/png", "PNG"},
                                 {THeadlessWidgetSet::TextFormat, std::string("x\0", 2)}};
    User().Choose(box, 1);
    // Choosing an item replaces the whole clipboard: the PNG entry is gone, and "newer" is stored
    // as five letters and the zero byte.
    EXPECT_EQ(Screen().ClipboardFormats, (std::map<std::string, std::string>{
                                             {THeadlessWidgetSet::TextFormat, std::string("newer\0", 6)}}));

    // Clicking the picture takes the clipboard's text up to its first zero byte, so "cut\0here"
    // gives "cut". With no text there, the box is emptied: the third case follows "cut" and must
    // not keep it.
    struct TCase {
        std::map<std::string, std::string> Clipboard;
        const char* BoxText;
    } cases[] = {
        {{{THeadlessWidgetSet::TextFormat, std::string("from clipboard\0", 15)}}, "from clipboard"},
        {{{THeadlessWidgetSet::TextFormat, std::string("cut\0here", 8)}}, "cut"},
        {{}, ""},
        {{{"image/png", "PNG"}}, ""},
    };
    for (const TCase& c : cases) {
        Screen().ClipboardFormats = c.Clipboard;
        User().Click(*Form->imClipBoard);
        EXPECT_EQ(box.Text(), c.BoxText);
        EXPECT_EQ(Screen().ClipboardFormats, c.Clipboard) << "the picture copies one way only";
    }
    // Typing, choosing and pasting have left the item list alone. The items were set with "\n" but
    // read back with "\r\n" after each one.
    EXPECT_EQ(box.Items()->Text(), "older\r\nnewer\r\n");
}

TEST_F(LauncherTest, HandlerErrorsAreReportedAndTheProgramGoesOn) {
    Browser.FailCreations(5, "Class not registered"); // the menu's opening tries once more
    Search("AltaVista", "cats");
    User().TrayLeftClick(); // a search too, since AltaVista was chosen
    // One report for the search and one for the tray click: a failed creation is tried again at
    // the next use. The check comes before the menu is opened below, so reports from that opening
    // are not counted.
    EXPECT_THAT(Headless.Reported, ElementsAre("Class not registered", "Class not registered"));
    EXPECT_FALSE(Application->Terminated());
    // The menu and the window must still work after the errors.
    User().TrayRightClick();
    User().ChooseMenuItem("&Properties");
    EXPECT_TRUE(Form->Visible());
}

} // namespace
} // namespace halvix
