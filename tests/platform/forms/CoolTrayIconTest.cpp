// The tray icon component on a described main form: the right button opens the popup menu
// at the mouse after its OnPopup, a left click reports a click, a double click runs the
// menu's default item after the click, the program starts hidden, minimising hides the
// main form into the tray and showing it brings it back as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/forms/Application.h"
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

constexpr const char* TrayFormDescription = R"(object frmTray: TfrmTray
  Left = 100
  Top = 80
  Width = 519
  Height = 276
  Caption = 'Tray'
  object imSearch: TImage
    Left = 240
    Top = 80
    Width = 100
    Height = 33
    PopupMenu = mnuSearch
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
    PopupMenu = mnuSearch
    StartMinimized = True
    MinimizeToTray = True
    ShowHint = False
    CycleInterval = 0
    OnClick = ticMainClick
  end
end
)";

// The main form: its handlers log what they see, and the popup handler puts one search
// entry at the top of the menu each time it opens.
class TfrmTray : public TForm {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    explicit TfrmTray(TComponent* AOwner) : TForm(AOwner) { InitializeForm(TrayFormDescription); }

    void mnuSearchPopup(TObject*) {
        Log.push_back(std::string("popup, menu open: ") +
                      (WidgetSet() && Headless()->OpenMenu ? "yes" : "no"));
        for (int i = mnuSearch->Items()->Count() - 1; i >= 0; --i)
            if (mnuSearch->Items()->Items(i)->Tag() == 1) mnuSearch->Items()->Delete(i);
        auto* entry = new TMenuItem(this);
        entry->SetCaption("AltaVista");
        entry->SetTag(1);
        entry->OnClick = [this](TObject*) { Log.push_back("search"); };
        mnuSearch->Items()->Insert(0, entry);
    }
    void mitPropertiesClick(TObject*) {
        Log.push_back("properties");
        ticMain->ShowMainForm();
    }
    void mitExitClick(TObject*) { Close(); }
    void ticMainClick(TObject*) { Log.push_back("click"); }

    THeadlessWidgetSet* Headless() const { return dynamic_cast<THeadlessWidgetSet*>(WidgetSet()); }

    TImage* imSearch = nullptr;
    TPopupMenu* mnuSearch = nullptr;
    TMenuItem* N2 = nullptr;
    TMenuItem* mitProperties = nullptr;
    TMenuItem* mitExit = nullptr;
    TCoolTrayIcon* ticMain = nullptr;
    std::vector<std::string> Log;
};
// clang-format off
HALVIX_PUBLISHED(TfrmTray, TForm,
    Field("imSearch", &TfrmTray::imSearch),
    Field("mnuSearch", &TfrmTray::mnuSearch),
    Field("N2", &TfrmTray::N2),
    Field("mitProperties", &TfrmTray::mitProperties),
    Field("mitExit", &TfrmTray::mitExit),
    Field("ticMain", &TfrmTray::ticMain),
    Method("mnuSearchPopup", &TfrmTray::mnuSearchPopup),
    Method("mitPropertiesClick", &TfrmTray::mitPropertiesClick),
    Method("mitExitClick", &TfrmTray::mitExitClick),
    Method("ticMainClick", &TfrmTray::ticMainClick));
// clang-format on

// The program started as its main block starts it, with the test inside its message loop.
class CoolTrayIcon : public testing::Test {
protected:
    void SetUp() override {
        RegisterFormsClasses();
        Application->CreateForm(Form);
    }
    void Run(std::function<void()> session) {
        Scope.WidgetSet.LoopDriver = std::move(session);
        Application->Run();
    }

    THeadlessScope Scope;
    TfrmTray* Form = nullptr;
};

TEST_F(CoolTrayIcon, TheProgramStartsHiddenWithOnlyItsIcon) {
    Run([&] {
        EXPECT_FALSE(Form->Visible());
        EXPECT_FALSE(Form->HasPeer());
        THeadlessTrayIconPeer& icon = Scope.WidgetSet.TrayIcon();
        EXPECT_TRUE(icon.Visible);
        EXPECT_EQ(icon.Hint, "");
    });
    EXPECT_FALSE(Application->ShowMainForm());
}

TEST_F(CoolTrayIcon, TheRightButtonOpensTheMenuAtTheMouseAfterItsPopupEvent) {
    Run([&] {
        Scope.User.TrayRightClick({300, 700});
        EXPECT_EQ(Form->Log, std::vector<std::string>{"popup, menu open: no"});
        EXPECT_EQ(&Scope.WidgetSet.Menu(), Form->mnuSearch);
        EXPECT_EQ(Scope.WidgetSet.OpenMenuPoint, (TPoint{300, 700}));
        EXPECT_EQ(Form->mnuSearch->PopupComponent(), Form->ticMain);
        EXPECT_EQ(Scope.User.MenuCaptions(),
                  (std::vector<std::string>{"AltaVista", "-", "*&Properties", "&Exit"}));
        Scope.User.ChooseMenuItem("AltaVista");
    });
    EXPECT_EQ(Form->Log, (std::vector<std::string>{"popup, menu open: no", "search"}));
}

TEST_F(CoolTrayIcon, TheRightButtonMakesAShownMainWindowTheForegroundWindow) {
    Run([&] {
        Form->Show();
        int before = FormPeer(*Form).ActivateCount;
        Scope.User.TrayRightClick();
        EXPECT_EQ(FormPeer(*Form).ActivateCount, before + 1);
        Scope.User.DismissMenu();
    });
}

TEST_F(CoolTrayIcon, AControlsRightClickOpensTheSameMenuAfterItsPopupEvent) {
    Run([&] {
        Form->Show();
        Scope.User.RightClick(*Form->imSearch, {250, 90});
        EXPECT_EQ(Form->Log, std::vector<std::string>{"popup, menu open: no"});
        EXPECT_EQ(Form->mnuSearch->PopupComponent(), Form->imSearch);
        EXPECT_EQ(Scope.WidgetSet.OpenMenuPoint, (TPoint{250, 90}));
        Scope.User.DismissMenu();
    });
}

TEST_F(CoolTrayIcon, NoMenuOpensWithoutAutoPopup) {
    Form->mnuSearch->SetAutoPopup(false);
    Run([&] {
        Scope.User.TrayRightClick();
        EXPECT_EQ(Scope.WidgetSet.OpenMenu, nullptr);
        EXPECT_TRUE(Form->Log.empty());
    });
}

TEST_F(CoolTrayIcon, ALeftClickReportsAClickAndOpensNothing) {
    Run([&] {
        Scope.User.TrayLeftClick();
        Scope.User.TrayLeftClick();
        EXPECT_EQ(Scope.WidgetSet.OpenMenu, nullptr);
        EXPECT_FALSE(Form->Visible());
    });
    EXPECT_EQ(Form->Log, (std::vector<std::string>{"click", "click"}));
}

TEST_F(CoolTrayIcon, ADoubleClickRunsTheDefaultItemAfterTheClick) {
    Run([&] {
        Scope.User.TrayDoubleClick();
        EXPECT_TRUE(Form->Visible());
        // A search entry made the default runs instead.
        Scope.User.TrayRightClick();
        Scope.User.DismissMenu();
        Form->mnuSearch->Items()->Items(0)->SetDefault(true);
        EXPECT_FALSE(Form->mitProperties->Default());
        Scope.User.TrayDoubleClick();
    });
    EXPECT_EQ(Form->Log,
              (std::vector<std::string>{"click", "properties", "popup, menu open: no", "click", "search"}));
}

TEST_F(CoolTrayIcon, ADoubleClickWithoutADefaultItemIsOnlyAClick) {
    Form->mitProperties->SetDefault(false);
    Run([&] { Scope.User.TrayDoubleClick(); });
    EXPECT_EQ(Form->Log, std::vector<std::string>{"click"});
}

TEST_F(CoolTrayIcon, ADisabledIconReportsNothing) {
    Form->ticMain->SetEnabled(false);
    Run([&] {
        Scope.User.TrayLeftClick();
        Scope.User.TrayRightClick();
        Scope.User.TrayDoubleClick();
        EXPECT_EQ(Scope.WidgetSet.OpenMenu, nullptr);
    });
    EXPECT_TRUE(Form->Log.empty());
}

TEST_F(CoolTrayIcon, MinimisingHidesTheWindowIntoTheTrayAndShowingRestoresIt) {
    Run([&] {
        Scope.User.TrayRightClick();
        Scope.User.ChooseMenuItem("&Properties");
        ASSERT_TRUE(Form->Visible());
        Scope.User.Resize(*Form, 600, 300);
        TBounds shown = Form->BoundsRect();

        Scope.User.Minimize(*Form);
        EXPECT_FALSE(Form->Visible());
        EXPECT_FALSE(FormPeer(*Form).OnScreen());
        EXPECT_TRUE(Application->Minimized());
        EXPECT_TRUE(Scope.WidgetSet.TrayIcon().Visible);

        Scope.User.TrayDoubleClick();
        EXPECT_TRUE(Form->Visible());
        EXPECT_EQ(Form->WindowState(), wsNormal);
        EXPECT_EQ(FormPeer(*Form).WindowState, wsNormal);
        EXPECT_FALSE(Application->Minimized());
        EXPECT_EQ(Form->BoundsRect(), shown);
        EXPECT_EQ(FormPeer(*Form).Bounds, shown);
    });
}

TEST_F(CoolTrayIcon, WithoutMinimizeToTrayAMinimisedWindowStaysVisible) {
    Form->ticMain->SetMinimizeToTray(false);
    Run([&] {
        Form->Show();
        Scope.User.Minimize(*Form);
        EXPECT_TRUE(Form->Visible());
        EXPECT_EQ(Form->WindowState(), wsMinimized);
    });
}

TEST_F(CoolTrayIcon, ExitFromTheMenuEndsTheProgramEvenWhileTheWindowIsHidden) {
    bool closed = false;
    Form->OnClose = [&](TObject*, TCloseAction&) { closed = true; };
    Run([&] {
        Scope.User.TrayRightClick();
        Scope.User.ChooseMenuItem("&Exit");
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(Application->Terminated());
}

// A StatusNotifier host reports activations one by one; the clock decides which two are
// a double click.
class CoolTrayIconOnAHost : public CoolTrayIcon {
protected:
    void SetUp() override {
        CoolTrayIcon::SetUp();
        Form->ticMain->Activations().SetClock([this] { return Now; });
    }
    std::chrono::steady_clock::time_point Now;
};

TEST_F(CoolTrayIconOnAHost, TwoActivationsWithinTheIntervalAreAClickThenADoubleClick) {
    Scope.WidgetSet.DoubleClickMs = 300;
    Run([&] {
        Scope.User.TrayActivate();
        EXPECT_FALSE(Form->Visible());
        Now += std::chrono::milliseconds(250);
        Scope.User.TrayActivate();
        EXPECT_TRUE(Form->Visible()); // "&Properties", the default item
        Form->Hide();
        Now += std::chrono::milliseconds(250); // a third quick one starts anew
        Scope.User.TrayActivate();
        Now += std::chrono::milliseconds(301);
        Scope.User.TrayActivate();
        EXPECT_FALSE(Form->Visible());
    });
    EXPECT_EQ(Form->Log, (std::vector<std::string>{"click", "properties", "click", "click"}));
}

TEST_F(CoolTrayIconOnAHost, AMenuBetweenTwoActivationsBreaksTheDoubleClick) {
    Run([&] {
        Scope.User.TrayActivate();
        Scope.User.TrayHostOpensMenu();
        Scope.User.DismissMenu();
        Scope.User.TrayActivate();
    });
    EXPECT_EQ(Form->Log, (std::vector<std::string>{"click", "popup, menu open: no", "click"}));
}

TEST_F(CoolTrayIconOnAHost, TheSecondaryActivationShowsTheMainForm) {
    Run([&] {
        Scope.User.TraySecondaryActivate();
        EXPECT_TRUE(Form->Visible());
    });
    EXPECT_TRUE(Form->Log.empty());
}

TEST_F(CoolTrayIconOnAHost, AHostDrawingTheMenuGetsItAfterItsPopupEventAndItsChoiceRuns) {
    Run([&] {
        Scope.User.TrayHostOpensMenu();
        EXPECT_EQ(Form->Log, std::vector<std::string>{"popup, menu open: no"});
        EXPECT_EQ(Form->mnuSearch->PopupComponent(), Form->ticMain);
        EXPECT_EQ(Scope.User.MenuCaptions(),
                  (std::vector<std::string>{"AltaVista", "-", "*&Properties", "&Exit"}));
        Scope.User.ChooseMenuItem("AltaVista");
    });
    EXPECT_EQ(Form->Log, (std::vector<std::string>{"popup, menu open: no", "search"}));
}

TEST_F(CoolTrayIconOnAHost, WithoutPlaceForAPopupTheRightClickOpensNoMenu) {
    Scope.WidgetSet.MenuAtPointer = false;
    Run([&] {
        Scope.User.TrayRightClick();
        EXPECT_EQ(Scope.WidgetSet.OpenMenu, nullptr);
        EXPECT_TRUE(Form->Visible()); // unhandled: the main form shows
        Form->Hide();
        int asked = 0;
        Form->ticMain->OnPopupUnavailable = [&](TObject* sender) {
            EXPECT_EQ(sender, Form->ticMain);
            ++asked;
        };
        Scope.User.TrayRightClick();
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(Form->Visible());
        EXPECT_EQ(Scope.WidgetSet.OpenMenu, nullptr);
    });
    EXPECT_TRUE(Form->Log.empty()); // the menu's OnPopup never ran
}

TEST_F(CoolTrayIcon, TheIconLeavesTheNotificationAreaWithItsForm) {
    ASSERT_EQ(Scope.WidgetSet.TrayIcons.size(), 1u);
    delete Form;
    EXPECT_TRUE(Scope.WidgetSet.TrayIcons.empty());
}

TEST(CoolTrayIconAlone, TheHintShowsOnlyWithShowHint) {
    THeadlessScope scope;
    auto* owner = new TForm(Application);
    auto* tray = new TCoolTrayIcon(owner);
    tray->SetHint("Halvix");
    tray->SetVisible(true);
    THeadlessTrayIconPeer& icon = scope.WidgetSet.TrayIcon();
    EXPECT_EQ(icon.Hint, "Halvix");
    tray->SetShowHint(false);
    EXPECT_EQ(icon.Hint, "");
    tray->SetVisible(false);
    EXPECT_TRUE(scope.WidgetSet.TrayIcons.empty());
    EXPECT_FALSE(tray->IconShown());
}

} // namespace
} // namespace halvix
