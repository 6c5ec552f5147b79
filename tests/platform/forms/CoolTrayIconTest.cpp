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

// The object and handler names here must match those published for TfrmTray below, as that is how
// the reader finds the fields and methods. The image and the tray icon share one menu, and
// "&Properties" is its default item.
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

    // The description is read in the constructor's body, after the null initialisers of the fields
    // below, so the links it sets are kept.
    explicit TfrmTray(TComponent* aOwner) : TForm(aOwner) { InitializeForm(TrayFormDescription); }

    void mnuSearchPopup(TObject*) {
        // Records whether a menu is open already, which lets the tests prove that OnPopup comes
        // before the menu appears. The widgetset is checked first because Headless() gives null
        // without one.
        Log.push_back(std::string("popup, menu open: ") +
                      (WidgetSet() && Headless()->OpenMenu ? "yes" : "no"));
        // Removes the entry added by an earlier opening, known by its tag of 1; otherwise the menu
        // would gain another "AltaVista" each time. The loop runs downwards because a deletion
        // moves the later items up by one.
        for (int i = mnuSearch->Items()->Count() - 1; i >= 0; --i)
            if (mnuSearch->Items()->Items(i)->Tag() == 1) mnuSearch->Items()->Delete(i);
        auto* entry = new TMenuItem(this);
        entry->SetCaption("AltaVista");
        entry->SetTag(1);
        entry->OnClick = [this](TObject*) { Log.push_back("search"); };
        // Index 0 puts the entry above the separator, and the double click test relies on finding
        // it there.
        mnuSearch->Items()->Insert(0, entry);
    }
    void mitPropertiesClick(TObject*) {
        Log.push_back("properties");
        // Makes the effect of the default item visible: tests take a shown form as the sign that a
        // double click ran it.
        ticMain->ShowMainForm();
    }
    void mitExitClick(TObject*) { Close(); }
    void ticMainClick(TObject*) { Log.push_back("click"); }

    // Gives null when there is no widgetset or it is not the headless one.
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
    // Registration has to come before CreateForm, whose constructor reads the description. Being
    // the first form created, FForm is also the main form.
    void SetUp() override {
        RegisterFormsClasses();
        Application->CreateForm(FForm);
    }
    // The session takes the place of the message loop, so the checks inside it see the program
    // after its start, and Run returns when the session ends. What a test must change before the
    // start it changes before calling this.
    void Run(std::function<void()> session) {
        FScope.WidgetSet.LoopDriver = std::move(session);
        Application->Run();
    }

    THeadlessScope FScope;
    TfrmTray* FForm = nullptr;
};

TEST_F(CoolTrayIcon, TheProgramStartsHiddenWithOnlyItsIcon) {
    Run([&] {
        EXPECT_FALSE(FForm->Visible());
        // Not merely hidden: no window has been made for the form at all, although it is the main
        // form.
        EXPECT_FALSE(FForm->HasPeer());
        THeadlessTrayIconPeer& icon = FScope.WidgetSet.TrayIcon();
        EXPECT_TRUE(icon.Visible);
        EXPECT_EQ(icon.Hint, "");
    });
    // StartMinimized works through this flag, which keeps Run from showing the main form.
    EXPECT_FALSE(Application->ShowMainForm());
}

TEST_F(CoolTrayIcon, TheRightButtonOpensTheMenuAtTheMouseAfterItsPopupEvent) {
    Run([&] {
        FScope.User.TrayRightClick({300, 700});
        EXPECT_EQ(FForm->Log, std::vector<std::string>{"popup, menu open: no"});
        EXPECT_EQ(&FScope.WidgetSet.Menu(), FForm->mnuSearch);
        EXPECT_EQ(FScope.WidgetSet.OpenMenuPoint, (TPoint{300, 700}));
        // Tells the popup handler where the menu was opened from, here the icon; a right click on
        // the image gives the image instead.
        EXPECT_EQ(FForm->mnuSearch->PopupComponent(), FForm->ticMain);
        // The star marks the default item. The search entry is on the list already, so the menu
        // was built after its popup handler had changed it.
        EXPECT_EQ(FScope.User.MenuCaptions(),
                  (std::vector<std::string>{"AltaVista", "-", "*&Properties", "&Exit"}));
        FScope.User.ChooseMenuItem("AltaVista");
    });
    EXPECT_EQ(FForm->Log, (std::vector<std::string>{"popup, menu open: no", "search"}));
}

TEST_F(CoolTrayIcon, TheRightButtonMakesAShownMainWindowTheForegroundWindow) {
    Run([&] {
        FForm->Show();
        // Showing the form may itself activate it, so the count is taken after Show and compared
        // by difference.
        int before = FormPeer(*FForm).ActivateCount;
        FScope.User.TrayRightClick();
        EXPECT_EQ(FormPeer(*FForm).ActivateCount, before + 1);
        FScope.User.DismissMenu();
    });
}

TEST_F(CoolTrayIcon, AControlsRightClickOpensTheSameMenuAfterItsPopupEvent) {
    Run([&] {
        FForm->Show();
        FScope.User.RightClick(*FForm->imSearch, {250, 90});
        EXPECT_EQ(FForm->Log, std::vector<std::string>{"popup, menu open: no"});
        // Both ways of opening share the menu and its handler; the popup component is what tells
        // them apart.
        EXPECT_EQ(FForm->mnuSearch->PopupComponent(), FForm->imSearch);
        EXPECT_EQ(FScope.WidgetSet.OpenMenuPoint, (TPoint{250, 90}));
        FScope.User.DismissMenu();
    });
}

TEST_F(CoolTrayIcon, NoMenuOpensWithoutAutoPopup) {
    // Set before the program runs. AutoPopup off also keeps OnPopup from being raised, hence the
    // empty log.
    FForm->mnuSearch->SetAutoPopup(false);
    Run([&] {
        FScope.User.TrayRightClick();
        EXPECT_EQ(FScope.WidgetSet.OpenMenu, nullptr);
        EXPECT_TRUE(FForm->Log.empty());
    });
}

TEST_F(CoolTrayIcon, ALeftClickReportsAClickAndOpensNothing) {
    Run([&] {
        FScope.User.TrayLeftClick();
        // Two separate single clicks stay two clicks and do not run the default item.
        FScope.User.TrayLeftClick();
        EXPECT_EQ(FScope.WidgetSet.OpenMenu, nullptr);
        EXPECT_FALSE(FForm->Visible());
    });
    EXPECT_EQ(FForm->Log, (std::vector<std::string>{"click", "click"}));
}

TEST_F(CoolTrayIcon, ADoubleClickRunsTheDefaultItemAfterTheClick) {
    Run([&] {
        FScope.User.TrayDoubleClick();
        EXPECT_TRUE(FForm->Visible());
        // A search entry made the default runs instead.
        FScope.User.TrayRightClick();
        // The menu is opened and dismissed just so that its popup handler adds the search entry,
        // which the next line needs at index 0.
        FScope.User.DismissMenu();
        FForm->mnuSearch->Items()->Items(0)->SetDefault(true);
        // Making one item the default takes the mark from the other, so a menu has no two defaults
        // to choose between.
        EXPECT_FALSE(FForm->mitProperties->Default());
        FScope.User.TrayDoubleClick();
    });
    // The first double click gives "click" and "properties", the opened menu its popup line, the
    // second double click "click" and "search". A double click itself raises no popup event.
    EXPECT_EQ(FForm->Log,
              (std::vector<std::string>{"click", "properties", "popup, menu open: no", "click", "search"}));
}

TEST_F(CoolTrayIcon, ADoubleClickWithoutADefaultItemIsOnlyAClick) {
    // The click is still reported, as it does not depend on the menu; just the second step falls
    // away.
    FForm->mitProperties->SetDefault(false);
    Run([&] { FScope.User.TrayDoubleClick(); });
    EXPECT_EQ(FForm->Log, std::vector<std::string>{"click"});
}

TEST_F(CoolTrayIcon, ADisabledIconReportsNothing) {
    // Disabling stops the events, the menu and the default item alike.
    FForm->ticMain->SetEnabled(false);
    Run([&] {
        FScope.User.TrayLeftClick();
        FScope.User.TrayRightClick();
        FScope.User.TrayDoubleClick();
        EXPECT_EQ(FScope.WidgetSet.OpenMenu, nullptr);
    });
    EXPECT_TRUE(FForm->Log.empty());
}

TEST_F(CoolTrayIcon, MinimisingHidesTheWindowIntoTheTrayAndShowingRestoresIt) {
    Run([&] {
        FScope.User.TrayRightClick();
        FScope.User.ChooseMenuItem("&Properties");
        ASSERT_TRUE(FForm->Visible());
        // A size other than the described one, so that restoring to the described bounds would be
        // noticed.
        FScope.User.Resize(*FForm, 600, 300);
        TBounds shown = FForm->BoundsRect();

        FScope.User.Minimize(*FForm);
        EXPECT_FALSE(FForm->Visible());
        // The form and its peer keep their own state, so both are checked here and again after
        // restoring.
        EXPECT_FALSE(FormPeer(*FForm).OnScreen());
        EXPECT_TRUE(Application->Minimized());
        EXPECT_TRUE(FScope.WidgetSet.TrayIcon().Visible);

        // The double click runs "&Properties", whose handler calls ShowMainForm; that has to undo
        // the minimised state as well as show the window.
        FScope.User.TrayDoubleClick();
        EXPECT_TRUE(FForm->Visible());
        EXPECT_EQ(FForm->WindowState(), wsNormal);
        EXPECT_EQ(FormPeer(*FForm).WindowState, wsNormal);
        EXPECT_FALSE(Application->Minimized());
        EXPECT_EQ(FForm->BoundsRect(), shown);
        EXPECT_EQ(FormPeer(*FForm).Bounds, shown);
    });
}

TEST_F(CoolTrayIcon, WithoutMinimizeToTrayAMinimisedWindowStaysVisible) {
    FForm->ticMain->SetMinimizeToTray(false);
    Run([&] {
        FForm->Show();
        FScope.User.Minimize(*FForm);
        // The form counts as visible although it is minimised: without MinimizeToTray nothing
        // hides it.
        EXPECT_TRUE(FForm->Visible());
        EXPECT_EQ(FForm->WindowState(), wsMinimized);
    });
}

TEST_F(CoolTrayIcon, ExitFromTheMenuEndsTheProgramEvenWhileTheWindowIsHidden) {
    bool closed = false;
    // The form has never been shown here, yet Close must go through OnClose as usual and end the
    // program.
    FForm->OnClose = [&](TObject*, TCloseAction&) { closed = true; };
    Run([&] {
        FScope.User.TrayRightClick();
        FScope.User.ChooseMenuItem("&Exit");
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
        // The base SetUp must have run, as it creates the form and with it the icon. Time stands
        // still unless a test moves FNow, so no result depends on how fast the test runs.
        FForm->ticMain->Activations().SetClock([this] { return FNow; });
    }
    std::chrono::steady_clock::time_point FNow;
};

TEST_F(CoolTrayIconOnAHost, TwoActivationsWithinTheIntervalAreAClickThenADoubleClick) {
    // Set explicitly so that the steps below fall on both sides of it: 250 is within the interval
    // and 301 just past it.
    FScope.WidgetSet.DoubleClickMs = 300;
    Run([&] {
        FScope.User.TrayActivate();
        EXPECT_FALSE(FForm->Visible());
        FNow += std::chrono::milliseconds(250);
        FScope.User.TrayActivate();
        EXPECT_TRUE(FForm->Visible()); // "&Properties", the default item
        // Hidden again so that the last check can tell whether a later activation ran the default
        // item.
        FForm->Hide();
        // It comes 250 ms after the second one and would pair with it if a completed double click
        // did not use up both its activations. It counts as a first click, and the fourth, 301 ms
        // later, comes too late to pair with it.
        FNow += std::chrono::milliseconds(250); // a third quick one starts anew
        FScope.User.TrayActivate();
        FNow += std::chrono::milliseconds(301);
        FScope.User.TrayActivate();
        EXPECT_FALSE(FForm->Visible());
    });
    EXPECT_EQ(FForm->Log, (std::vector<std::string>{"click", "properties", "click", "click"}));
}

TEST_F(CoolTrayIconOnAHost, AMenuBetweenTwoActivationsBreaksTheDoubleClick) {
    Run([&] {
        FScope.User.TrayActivate();
        // The clock is not moved in this test, so the two activations share one moment and would
        // be a double click but for the menu between them.
        FScope.User.TrayHostOpensMenu();
        FScope.User.DismissMenu();
        FScope.User.TrayActivate();
    });
    EXPECT_EQ(FForm->Log, (std::vector<std::string>{"click", "popup, menu open: no", "click"}));
}

TEST_F(CoolTrayIconOnAHost, TheSecondaryActivationShowsTheMainForm) {
    Run([&] {
        FScope.User.TraySecondaryActivate();
        EXPECT_TRUE(FForm->Visible());
    });
    // The form is shown directly, with neither a click reported nor the default item run.
    EXPECT_TRUE(FForm->Log.empty());
}

TEST_F(CoolTrayIconOnAHost, AHostDrawingTheMenuGetsItAfterItsPopupEventAndItsChoiceRuns) {
    Run([&] {
        // The host draws the menu itself, so it must be given the items as they are after the
        // popup handler: the captions below already include the search entry.
        FScope.User.TrayHostOpensMenu();
        EXPECT_EQ(FForm->Log, std::vector<std::string>{"popup, menu open: no"});
        EXPECT_EQ(FForm->mnuSearch->PopupComponent(), FForm->ticMain);
        EXPECT_EQ(FScope.User.MenuCaptions(),
                  (std::vector<std::string>{"AltaVista", "-", "*&Properties", "&Exit"}));
        FScope.User.ChooseMenuItem("AltaVista");
    });
    EXPECT_EQ(FForm->Log, (std::vector<std::string>{"popup, menu open: no", "search"}));
}

TEST_F(CoolTrayIconOnAHost, WithoutPlaceForAPopupTheRightClickOpensNoMenu) {
    // The widgetset now has no place to open a popup at the pointer, so a right click needs
    // another answer.
    FScope.WidgetSet.MenuAtPointer = false;
    Run([&] {
        FScope.User.TrayRightClick();
        EXPECT_EQ(FScope.WidgetSet.OpenMenu, nullptr);
        EXPECT_TRUE(FForm->Visible()); // unhandled: the main form shows
        FForm->Hide();
        int asked = 0;
        // Once this handler is set it decides what happens, and the main form is no longer shown
        // in its stead.
        FForm->ticMain->OnPopupUnavailable = [&](TObject* sender) {
            EXPECT_EQ(sender, FForm->ticMain);
            ++asked;
        };
        FScope.User.TrayRightClick();
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(FForm->Visible());
        EXPECT_EQ(FScope.WidgetSet.OpenMenu, nullptr);
    });
    EXPECT_TRUE(FForm->Log.empty()); // the menu's OnPopup never ran
}

TEST_F(CoolTrayIcon, TheIconLeavesTheNotificationAreaWithItsForm) {
    ASSERT_EQ(FScope.WidgetSet.TrayIcons.size(), 1u);
    // The form owns the tray icon, so deleting it must also take the icon off the widgetset's list
    // and leave no icon without a component.
    delete FForm;
    EXPECT_TRUE(FScope.WidgetSet.TrayIcons.empty());
}

TEST(CoolTrayIconAlone, TheHintShowsOnlyWithShowHint) {
    THeadlessScope scope;
    auto* owner = new TForm(Application);
    auto* tray = new TCoolTrayIcon(owner);
    tray->SetHint("Halvix");
    tray->SetVisible(true);
    // Refers to the live peer, so the change of hint below is seen through it. It must not be used
    // after SetVisible(false), which removes the peer from the list.
    THeadlessTrayIconPeer& icon = scope.WidgetSet.TrayIcon();
    EXPECT_EQ(icon.Hint, "Halvix");
    // The hint text is kept by the component; switching ShowHint off clears just what the icon
    // shows, and at once.
    tray->SetShowHint(false);
    EXPECT_EQ(icon.Hint, "");
    tray->SetVisible(false);
    EXPECT_TRUE(scope.WidgetSet.TrayIcons.empty());
    EXPECT_FALSE(tray->IconShown());
}

} // namespace
} // namespace halvix
