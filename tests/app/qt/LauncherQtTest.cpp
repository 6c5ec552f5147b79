// The launcher's window on the Qt widgetset (offscreen platform): what a person sees of
// the layout, captions and pictures, and the close box ending the program through
// FormClose, which stores the settings.
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QTabBar>
#include <gtest/gtest.h>

#include "app/ProgramPictures.h"
#include "app/frmuProperties.h"
#include "platform/automation/BrowserChoice.h"
#include "platform/automation/RecordingServer.h"
#include "platform/forms/Button.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Image.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/Picture.h"
#include "platform/registry/Registry.h"
#include "platform/widgetset/qt/QtControlPeer.h"
#include "platform/widgetset/qt/QtPageControlPeer.h"
#include "tests/persistor/PrivateHive.h"
#include "tests/platform/widgetset/qt/QtScope.h"

namespace halvix {
namespace {

QWidget* WidgetOf(TControl* Control) { return QtPeer(Control->Peer())->Widget(); }

class LauncherQt : public ::testing::Test {
protected:
    LauncherQt() {
        Application->CreateForm(Form);
        Form->ShowWindow();
        Scope.Pump();
    }

    test::PrivateHive Hive;
    TQtScope Scope;
    TfrmProperties* Form = nullptr;
};

TEST_F(LauncherQt, WindowAsShown) {
    QWidget* window = WidgetOf(Form);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle().toStdString(), "Halvix - Properties");
    EXPECT_EQ(qobject_cast<QPushButton*>(WidgetOf(Form->btnExit))->text().toStdString(), "E&xit");
    EXPECT_EQ(qobject_cast<QPushButton*>(WidgetOf(Form->btnOk))->text().toStdString(), "OK");
    auto* pages = static_cast<TQtPageControlWidget*>(WidgetOf(Form->PageControl1));
    ASSERT_EQ(pages->Tabs->count(), 2);
    EXPECT_EQ(pages->Tabs->tabText(0).toStdString(), "Search");
    EXPECT_EQ(pages->Tabs->tabText(1).toStdString(), "Customize");
    EXPECT_EQ(pages->Tabs->currentIndex(), 0);

    // Resized to an outer width of 600 the box spans 552 and the image follows its edge.
    Form->SetWidth(600);
    Scope.Pump();
    QWidget* box = WidgetOf(Form->cmbClipBoard);
    QWidget* image = WidgetOf(Form->imSearch);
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
    QWidget* image = WidgetOf(Form->imSearch);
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
    QCoreApplication::sendEvent(WidgetOf(Form), &close);
    Scope.Pump();
    EXPECT_TRUE(Application->Terminated());
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKeyReadOnly("SOFTWARE\\mervik\\Halvix\\TfrmProperties"));
    EXPECT_EQ(reg.GetValueNames().size(), 5u) << "the four figures and the search list; the history is empty";
    EXPECT_TRUE(Scope.Reported.empty());
}

} // namespace
} // namespace halvix
