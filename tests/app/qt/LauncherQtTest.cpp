// The launcher's window on the Qt widgetset (offscreen platform): what a person sees of
// the layout, captions and pictures; the close box, termination signals and the session
// manager ending the program through FormClose, which stores the settings; the editing
// shortcuts of the history box.
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

#include "app/LauncherClasses.h"
#include "app/ProgramPictures.h"
#include "app/frmuProperties.h"
#include "platform/automation/BrowserChoice.h"
#include "platform/automation/RecordingServer.h"
#include "platform/forms/Button.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Image.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/Picture.h"
#include "platform/registry/Registry.h"
#include "platform/widgetset/qt/QtControlPeer.h"
#include "platform/widgetset/qt/QtPageControlPeer.h"
#include "tests/support/PrivateHive.h"
#include "tests/support/qt/QtScope.h"

namespace halvix {
namespace {

QWidget* WidgetOf(TControl* control) { return QtPeer(control->Peer())->Widget(); }

class LauncherQt : public ::testing::Test {
protected:
    LauncherQt() {
        RegisterLauncherClasses();
        Application->CreateForm(FForm);
        FForm->ShowWindow();
        FScope.Pump();
    }

    testsupport::PrivateHive FHive;
    TQtScope FScope;
    TfrmProperties* FForm = nullptr;
};

TEST_F(LauncherQt, WindowAsShown) {
    QWidget* window = WidgetOf(FForm);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle().toStdString(), "Halvix - Properties");
    EXPECT_EQ(qobject_cast<QPushButton*>(WidgetOf(FForm->btnExit))->text().toStdString(), "E&xit");
    EXPECT_EQ(qobject_cast<QPushButton*>(WidgetOf(FForm->btnOk))->text().toStdString(), "OK");
    auto* pages = static_cast<TQtPageControlWidget*>(WidgetOf(FForm->PageControl1));
    ASSERT_EQ(pages->Tabs->count(), 2);
    EXPECT_EQ(pages->Tabs->tabText(0).toStdString(), "Search");
    EXPECT_EQ(pages->Tabs->tabText(1).toStdString(), "Customize");
    EXPECT_EQ(pages->Tabs->currentIndex(), 0);

    // Resized to an outer width of 600 the box spans 552 and the image follows its edge.
    FForm->SetWidth(600);
    FScope.Pump();
    QWidget* box = WidgetOf(FForm->cmbClipBoard);
    QWidget* image = WidgetOf(FForm->imSearch);
    EXPECT_EQ(box->geometry(), QRect(24, 54, 552, box->height()));
    EXPECT_EQ(image->geometry().left(), 476);
    EXPECT_EQ(box->geometry().right(), image->geometry().right());
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(image->isVisible());
}

// The search image shows the program icon in its middle, pixel for pixel.
TEST_F(LauncherQt, SearchImageShowsTheIconCentred) {
    TPicture icon;
    DrawProgramIcon(icon);
    QWidget* image = WidgetOf(FForm->imSearch);
    QImage shown = image->grab().toImage();
    int left = (image->width() - icon.Width()) / 2, top = (image->height() - icon.Height()) / 2;
    int compared = 0;
    for (int y = 0; y < icon.Height(); ++y)
        for (int x = 0; x < icon.Width(); ++x) {
            uint32_t argb = icon.Pixel(x, y);
            if ((argb >> 24) != 0xFF) continue;
            ASSERT_EQ(shown.pixel(left + x, top + y) & 0xFFFFFF, argb & 0xFFFFFF) << x << "," << y;
            ++compared;
        }
    EXPECT_GT(compared, 0);
}

TEST_F(LauncherQt, CloseBoxEndsTheProgramThroughFormClose) {
    QCloseEvent close;
    QCoreApplication::sendEvent(WidgetOf(FForm), &close);
    FScope.Pump();
    EXPECT_TRUE(Application->Terminated());
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKeyReadOnly("SOFTWARE\\mervik\\Halvix\\TfrmProperties"));
    EXPECT_EQ(reg.GetValueNames().size(), 5u) << "the four figures and the search list; the history is empty";
    EXPECT_TRUE(FScope.Reported.empty());
}

// However the session ends Halvix, it ends through FormClose, as "Exit" does: the history
// is stored. The signals come through the widgetset's self-pipe into the running loop.
TEST_F(LauncherQt, TheEndOfTheSessionStoresTheSettings) {
    struct TCase {
        const char* Name;
        std::function<void()> End;
    } cases[] = {
        {"SIGTERM", [] { std::raise(SIGTERM); }},
        {"SIGINT", [] { std::raise(SIGINT); }},
        {"SIGHUP", [] { std::raise(SIGHUP); }},
        {"SIGHUP then SIGTERM", [] { std::raise(SIGHUP), std::raise(SIGTERM); }},
        {"the session manager's quit", [] { QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit)); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Application->DestroyComponents();
        Application->Initialize();
        Application->CreateForm(FForm);
        FForm->cmbClipBoard->Items()->SetText(std::string("history of ") + c.Name);
        Application->Post(c.End);
        Application->Run();
        EXPECT_TRUE(Application->Terminated());
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKeyReadOnly("SOFTWARE\\mervik\\Halvix\\TfrmProperties"));
        EXPECT_EQ(reg.ReadString(".frmProperties.cmbClipBoard.Items.Text"),
                  std::string("history of ") + c.Name + "^N^K");
    }
    EXPECT_TRUE(FScope.Reported.empty());
}

// Ctrl+V in the history box pastes the clipboard's text, which the box's change rule then
// copies back; select all and copy leave the clipboard to their own action.
TEST_F(LauncherQt, EditingShortcutsActOnTheClipboardFirst) {
    auto* box = qobject_cast<QComboBox*>(WidgetOf(FForm->cmbClipBoard));
    QLineEdit* edit = box->lineEdit();
    ASSERT_NE(edit, nullptr);
    box->setFocus();
    // Keys go where the keyboard's would: to the focus widget, which hands them on.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus == box || focus == edit);
    auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers, char typed) {
        QKeyEvent down(QEvent::KeyPress, key, modifiers, QString(QChar(typed)));
        QCoreApplication::sendEvent(focus, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, QString(QChar(typed)));
        QCoreApplication::sendEvent(focus, &up);
        FScope.Pump();
    };

    Clipboard().SetAsText("from elsewhere");
    press(Qt::Key_V, Qt::ControlModifier, 'V' - 64);
    EXPECT_EQ(FForm->cmbClipBoard->Text(), "from elsewhere");
    EXPECT_EQ(edit->text().toStdString(), "from elsewhere");
    EXPECT_EQ(Clipboard().AsText(), "from elsewhere");

    Clipboard().SetAsText("other");
    press(Qt::Key_A, Qt::ControlModifier, 'A' - 64);
    EXPECT_EQ(edit->selectedText().toStdString(), "from elsewhere");
    EXPECT_EQ(Clipboard().AsText(), "other");
    press(Qt::Key_C, Qt::ControlModifier, 'C' - 64);
    EXPECT_EQ(Clipboard().AsText(), "from elsewhere");

    // A plain key still hands the box's text to the clipboard, so keys do reach the rule.
    Clipboard().SetAsText("other");
    press(Qt::Key_Return, Qt::NoModifier, '\r');
    EXPECT_EQ(Clipboard().AsText(), "from elsewhere");
    EXPECT_TRUE(FScope.Reported.empty());
}

} // namespace
} // namespace halvix
