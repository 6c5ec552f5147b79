// The launcher's window and tray icon: the described components, the start state, the
// states of the window table, the layout on resize, the clipboard box, and the reporting
// of errors raised in handlers.
#include "LauncherFixture.h"

#include "app/ProgramPictures.h"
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
#include "tests/support/FormsTestSupport.h"

namespace halvix {
namespace {

using ::testing::ElementsAre;

TEST_F(LauncherTest, DescribedComponentsInOrder) {
    struct TRow {
        const char* Name;
        const char* Class;
        const char* Parent;
    } rows[] = {
        {"Panel1", "TPanel", "frmProperties"},      {"Panel3", "TPanel", "Panel1"},
        {"btnExit", "TButton", "Panel3"},           {"btnOk", "TButton", "Panel3"},
        {"PageControl1", "TPageControl", "frmProperties"}, {"TabSheet1", "TTabSheet", "PageControl1"},
        {"Bevel1", "TBevel", "TabSheet1"},          {"imClipBoard", "TImage", "TabSheet1"},
        {"imSearch", "TImage", "TabSheet1"},        {"Label1", "TLabel", "TabSheet1"},
        {"cmbClipBoard", "TComboBox", "TabSheet1"}, {"TabSheet2", "TTabSheet", "PageControl1"},
        {"memSearch", "TMemo", "TabSheet2"},        {"Panel2", "TPanel", "TabSheet2"},
        {"mnuSearch", "TPopupMenu", ""},            {"N2", "TMenuItem", "mnuSearch"},
        {"mitProperties", "TMenuItem", "mnuSearch"}, {"mitExit", "TMenuItem", "mnuSearch"},
        {"ticMain", "TCoolTrayIcon", ""},           {"Persistor1", "TPersistor", ""},
    };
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
    EXPECT_EQ(Form->Caption(), "Halvix - Properties");
    EXPECT_EQ(Form->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(Form->Font()->Height(), -11);
    EXPECT_EQ(Form->Position(), poDefault);
    EXPECT_EQ(Form->btnExit->Caption(), "E&xit");
    EXPECT_EQ(Form->btnOk->Caption(), "OK");
    EXPECT_EQ(Form->TabSheet1->Caption(), "Search");
    EXPECT_EQ(Form->TabSheet2->Caption(), "Customize");
    EXPECT_EQ(Form->PageControl1->ActivePage(), Form->TabSheet1);
    EXPECT_EQ(Form->Label1->Caption(),
              "Rigth click on search image to invoke search menu. Click to repeat last search.");
    EXPECT_EQ(Form->imSearch->PopupMenu(), Form->mnuSearch);
    EXPECT_FALSE(Form->memSearch->WordWrap());
    EXPECT_EQ(Form->memSearch->BorderStyle(), bsNone);
    EXPECT_EQ(Form->Panel2->Height(), 41);
    EXPECT_EQ(Form->Panel1->Height(), 44);
    EXPECT_EQ(Form->Panel3->Width(), 185);
    // Laid out once for the design width 519.
    EXPECT_EQ(Form->Bevel1->BoundsRect(), (TBounds{395, 81, 101, 33}));
    EXPECT_EQ(Form->imSearch->BoundsRect(), (TBounds{395, 80, 100, 33}));
    EXPECT_EQ(Form->cmbClipBoard->BoundsRect().Width, 471);

    TCoolTrayIcon* tray = Form->ticMain;
    EXPECT_EQ(tray->PopupMenu(), Form->mnuSearch);
    EXPECT_TRUE(tray->StartMinimized());
    EXPECT_TRUE(tray->MinimizeToTray());
    EXPECT_FALSE(tray->ShowHint());
    EXPECT_EQ(tray->CycleInterval(), 0);
    for (TMenuItem* item : {Form->N2, Form->mitProperties, Form->mitExit}) EXPECT_EQ(item->Tag(), 0);
}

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
    EXPECT_TRUE(Screen().TrayIcon().Visible);
    EXPECT_EQ(Screen().TrayIcon().Hint, "");
    EXPECT_EQ(Form->LastSearchItem, nullptr);
    EXPECT_TRUE(VarIsEmpty(Form->Browser));
}

// The window's states: in the tray, shown, and the ways between them.
TEST_F(LauncherTest, WindowStates) {
    User().TrayLeftClick();
    EXPECT_TRUE(Form->Visible());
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

    User().Minimize(*Form);
    EXPECT_FALSE(Form->Visible());
    User().TrayDoubleClick(); // "&Properties" is the default item
    EXPECT_TRUE(Form->Visible());
    EXPECT_EQ(Form->WindowState(), wsNormal);

    User().Minimize(*Form);
    User().TrayLeftClick();
    EXPECT_TRUE(Form->Visible());
    EXPECT_EQ(Form->WindowState(), wsNormal);
    EXPECT_TRUE(Headless.Reported.empty());
}

// Where the desktop has no notification area, nothing could bring a hidden window back:
// "OK" and minimising leave it minimised in the taskbar. A tray that appears later takes
// the window again.
TEST_F(LauncherTest, WithoutATrayTheWindowIsMinimisedNeverHidden) {
    Screen().NotificationArea = false;
    struct TCase {
        const char* Name;
        std::function<void(LauncherTest&)> Do;
    } cases[] = {
        {"OK", [](LauncherTest& t) { t.User().Click(*t.Form->btnOk); }},
        {"minimise", [](LauncherTest& t) { t.User().Minimize(*t.Form); }},
    };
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
        std::function<void(LauncherTest&)> Do;
    } exits[] = {
        {"E&xit", [](LauncherTest& t) { t.User().TrayLeftClick(), t.User().Click(*t.Form->btnExit); }},
        {"&Exit", [](LauncherTest& t) { t.User().TrayRightClick(), t.User().ChooseMenuItem("&Exit"); }},
        {"close box", [](LauncherTest& t) { t.User().TrayLeftClick(), t.User().CloseBox(*t.Form); }},
    };
    for (const TExit& e : exits) {
        Application->Initialize();
        Application->DestroyComponents();
        Application->CreateForm(Form);
        e.Do(*this);
        EXPECT_TRUE(Application->Terminated()) << e.Name;
    }
}

TEST_F(LauncherTest, ResizeLaysOutTheSearchPage) {
    struct TCase {
        int Width, Box, Image;
    } cases[] = {{519, 471, 395}, {600, 552, 476}, {300, 252, 176}};
    for (const TCase& c : cases) {
        User().TrayLeftClick();
        User().Resize(*Form, c.Width, 300);
        EXPECT_EQ(Form->cmbClipBoard->Width(), c.Box) << c.Width;
        EXPECT_EQ(Form->cmbClipBoard->Left(), 24);
        EXPECT_EQ(Form->imSearch->Left(), c.Image) << c.Width;
        EXPECT_EQ(Form->Bevel1->Left(), c.Image) << c.Width;
        EXPECT_EQ(Form->imSearch->Top(), 80);
        EXPECT_EQ(Form->Bevel1->Top(), 81);
    }
}

TEST_F(LauncherTest, ClipboardBox) {
    TComboBox& box = *Form->cmbClipBoard;
    box.Items()->SetText("older\nnewer");
    User().TrayLeftClick();

    User().Type(box, "ab");
    EXPECT_EQ(Clipboard().AsText(), "ab");
    Clipboard().SetAsText("elsewhere");
    User().Type(box, "\r"); // a key that changes nothing copies the text again
    EXPECT_EQ(Clipboard().AsText(), "ab");

    // The editing shortcuts (Ctrl+A, C, V, X, Y, Z) leave the clipboard to their own action.
    for (char key : {'\x01', '\x03', '\x16', '\x18', '\x19', '\x1a'}) {
        Clipboard().SetAsText("to paste");
        User().Type(box, std::string(1, key));
        EXPECT_EQ(Clipboard().AsText(), "to paste") << int(key);
    }

    Screen().ClipboardFormats = {{"image/png", "PNG"}, {THeadlessWidgetSet::TextFormat, std::string("x\0", 2)}};
    User().Choose(box, 1);
    EXPECT_EQ(Screen().ClipboardFormats,
              (std::map<std::string, std::string>{{THeadlessWidgetSet::TextFormat, std::string("newer\0", 6)}}));

    struct TCase {
        std::map<std::string, std::string> Clipboard;
        const char* BoxText;
    } cases[] = {
        {{{THeadlessWidgetSet::TextFormat, std::string("from clipboard\0", 15)}}, "from clipboard"},
        {{}, ""},
        {{{"image/png", "PNG"}}, ""},
    };
    for (const TCase& c : cases) {
        Screen().ClipboardFormats = c.Clipboard;
        User().Click(*Form->imClipBoard);
        EXPECT_EQ(box.Text(), c.BoxText);
        EXPECT_EQ(Screen().ClipboardFormats, c.Clipboard) << "the picture copies one way only";
    }
    EXPECT_EQ(box.Items()->Text(), "older\r\nnewer\r\n");
}

TEST_F(LauncherTest, HandlerErrorsAreReportedAndTheProgramGoesOn) {
    Browser.FailCreations(4, "Class not registered");
    Search("AltaVista", "cats");
    User().TrayLeftClick(); // a search too, since AltaVista was chosen
    EXPECT_THAT(Headless.Reported, ElementsAre("Class not registered", "Class not registered"));
    EXPECT_FALSE(Application->Terminated());
    User().TrayRightClick();
    User().ChooseMenuItem("&Properties");
    EXPECT_TRUE(Form->Visible());
}

} // namespace
} // namespace halvix
