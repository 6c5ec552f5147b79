// Popup menus (the default item in bold) and the tray icon on the Qt widgetset.
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSystemTrayIcon>
#include <gtest/gtest.h>

#include "ProbeForm.h"
#include "platform/forms/CoolTrayIcon.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PopupMenu.h"
#include "platform/widgetset/qt/QtControlPeer.h"
#include "platform/widgetset/qt/QtPopupMenu.h"
#include "platform/widgetset/qt/QtTrayIconPeer.h"
#include "tests/support/qt/QtScope.h"

namespace halvix {
namespace {

// The open menu as lines: "*" before a bold item, "-" for a separator.
std::vector<std::string> MenuLines(const QMenu* menu) {
    std::vector<std::string> lines;
    if (!menu) return lines;
    for (QAction* action : menu->actions())
        lines.push_back(
            action->isSeparator() ? "-" : (action->font().bold() ? "*" : "") + action->text().toStdString());
    return lines;
}

QAction* ActionOf(const QMenu* menu, const std::string& text) {
    for (QAction* action : menu->actions())
        if (action->text().toStdString() == text) return action;
    return nullptr;
}

class QtMenus : public ::testing::Test {
protected:
    void SetUp() override {
        FForm = new TfrmProbe(Application);
        FForm->Show();
        FScope.Pump();
    }

    TQtScope FScope;
    TfrmProbe* FForm = nullptr;
};

TEST_F(QtMenus, ARightClickOpensTheControlsMenuWithTheDefaultItemInBold) {
    QWidget* label = QtPeer(FForm->lblNote->Peer())->Widget();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(label, &click);
    EXPECT_EQ(MenuLines(FScope.WidgetSet.OpenMenu()), (std::vector<std::string>{"*&Open", "-", "E&xit"}));
    EXPECT_EQ(FForm->mnuNote->PopupComponent(), FForm->lblNote);

    // The default moves: the menu shows the model as it is when it opens.
    FForm->mitExit->SetDefault(true);
    QCoreApplication::sendEvent(label, &click);
    EXPECT_EQ(MenuLines(FScope.WidgetSet.OpenMenu()), (std::vector<std::string>{"&Open", "-", "*E&xit"}));
}

TEST_F(QtMenus, AChosenItemRunsItsClickOnceTheMenuIsClosed) {
    FForm->mnuNote->Popup(10, 10);
    QAction* exit = ActionOf(FScope.WidgetSet.OpenMenu(), "E&xit");
    ASSERT_NE(exit, nullptr);
    exit->trigger();
    EXPECT_TRUE(FForm->Log.empty());
    FScope.Pump();
    EXPECT_EQ(FForm->Log, std::vector<std::string>{"exit"});
}

TEST_F(QtMenus, AnItemThatLeftTheMenuIsNotRun) {
    FForm->mnuNote->Popup(10, 10);
    QAction* exit = ActionOf(FScope.WidgetSet.OpenMenu(), "E&xit");
    exit->trigger();
    delete FForm->mitExit;
    FScope.Pump();
    EXPECT_TRUE(FForm->Log.empty());
}

// The menu that a StatusNotifier host draws: filled from the model when the host is about
// to show it, the default item checked (hosts draw no bold), radio entries unmarked; a
// choice reaches the model once Qt has handled the host's call.
TEST_F(QtMenus, AnExportedMenuFollowsTheModelAndMarksItsDefaultItem) {
    auto* radio = new TMenuItem(FForm);
    radio->SetCaption("AltaVista");
    radio->SetRadioItem(true);
    radio->OnClick = [this](TObject*) { FForm->Log.push_back("search"); };
    FForm->mnuNote->Items()->Insert(0, radio);
    QMenu exported;
    TQtPopupMenu builder;
    builder.Export(*FForm->mnuNote, exported);
    builder.Export(*FForm->mnuNote, exported); // filled again, not twice
    std::vector<std::string> marks;
    for (QAction* action : exported.actions())
        marks.push_back(action->isSeparator()
                            ? "-"
                            : (action->isCheckable() ? (action->isChecked() ? "[x]" : "[ ]") : "") +
                                  action->text().toStdString());
    EXPECT_EQ(marks, (std::vector<std::string>{"AltaVista", "[x]&Open", "-", "E&xit"}));

    ActionOf(&exported, "AltaVista")->trigger();
    FScope.Pump();
    EXPECT_EQ(FForm->Log, std::vector<std::string>{"search"});
}

class QtTray : public QtMenus {
protected:
    void SetUp() override {
        QtMenus::SetUp();
        FTray = new TCoolTrayIcon(FForm);
        FTray->SetPopupMenu(FForm->mnuNote);
        FTray->SetVisible(true); // made by code, not loaded: shown on request
        FTray->OnClick = [this](TObject*) { FForm->Log.push_back("tray click"); };
    }

    QSystemTrayIcon& Icon() {
        const auto& icons = FScope.WidgetSet.TrayIcons();
        if (icons.size() != 1) throw std::runtime_error("expected one tray icon");
        return *icons.front()->Icon();
    }

    TCoolTrayIcon* FTray = nullptr;
};

TEST_F(QtTray, ClicksOnTheIconReachTheComponent) {
    struct Case {
        QSystemTrayIcon::ActivationReason Reason;
        std::vector<std::string> Log;
        std::vector<std::string> Menu;
    };
    const Case cases[] = {
        {QSystemTrayIcon::Trigger, {"tray click"}, {}},
        {QSystemTrayIcon::DoubleClick, {"open"}, {}},
        {QSystemTrayIcon::Context, {}, {"*&Open", "-", "E&xit"}},
    };
    for (const Case& c : cases) {
        FForm->Log.clear();
        emit Icon().activated(c.Reason);
        FScope.Pump();
        EXPECT_EQ(FForm->Log, c.Log) << int(c.Reason);
        if (!c.Menu.empty()) {
            EXPECT_EQ(MenuLines(FScope.WidgetSet.OpenMenu()), c.Menu) << int(c.Reason);
        }
    }
}

TEST_F(QtTray, TheIconLeavesTheTrayWithItsComponent) {
    EXPECT_TRUE(Icon().isVisible());
    delete FTray;
    EXPECT_TRUE(FScope.WidgetSet.TrayIcons().empty());
}

} // namespace
} // namespace halvix
