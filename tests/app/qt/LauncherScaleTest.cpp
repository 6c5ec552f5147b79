// The launcher's window at the desktop scale the environment sets (ctest runs this at
// 100 % and, with QT_SCALE_FACTOR=2, at 200 %): its figures are designed units whatever
// the scale, the device pixel ratio draws them larger. The resize rule gives the same box
// and image, and the stored place and size are the same numbers that were restored.
#include <QComboBox>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

#include "app/LauncherClasses.h"
#include "app/frmuProperties.h"
#include "platform/forms/Bevel.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Image.h"
#include "platform/registry/Registry.h"
#include "platform/widgetset/qt/QtControlPeer.h"
#include "tests/support/PrivateHive.h"
#include "tests/support/qt/QtScope.h"

namespace halvix {
namespace {

QWidget* WidgetOf(TControl* control) { return QtPeer(control->Peer())->Widget(); }

// The scale this run was started at.
double ExpectedScale() {
    const char* factor = std::getenv("QT_SCALE_FACTOR");
    return factor ? std::atof(factor) : 1.0;
}

const char* const Key = "SOFTWARE\\mervik\\Halvix\\TfrmProperties";

class LauncherScale : public ::testing::Test {
protected:
    LauncherScale() { RegisterLauncherClasses(); }

    void Open() {
        Application->CreateForm(FForm);
        FForm->ShowWindow();
        FScope.Pump();
        ASSERT_DOUBLE_EQ(WidgetOf(FForm)->devicePixelRatioF(), ExpectedScale());
    }

    testsupport::PrivateHive FHive;
    TQtScope FScope;
    TfrmProperties* FForm = nullptr;
};

struct TResizeCase {
    const char* Name;
    std::function<void(TfrmProperties&)> Resize;
};

class LauncherResize : public LauncherScale, public ::testing::WithParamInterface<TResizeCase> {};

// An outer width of 600: the box spans 552 from its left of 24, the image and its bevel
// start at 476; in the models and in the window's logical pixels alike.
TEST_P(LauncherResize, TheResizeRuleHoldsInDesignedUnits) {
    Open();
    GetParam().Resize(*FForm);
    FScope.Pump();
    EXPECT_EQ(FForm->Width(), 600);
    EXPECT_EQ(FForm->cmbClipBoard->BoundsRect(), (TBounds{24, 54, 552, 21}));
    EXPECT_EQ(FForm->imSearch->Left(), 476);
    EXPECT_EQ(FForm->Bevel1->Left(), 476);
    EXPECT_EQ(WidgetOf(FForm->cmbClipBoard)->geometry(), QRect(24, 54, 552, 21));
    EXPECT_EQ(WidgetOf(FForm->imSearch)->geometry().left(), 476);
    EXPECT_EQ(WidgetOf(FForm->Bevel1)->geometry().left(), 476);
    // The client area of a sizeable frame is 8 narrower; the screen shows it at the scale.
    QWidget* window = WidgetOf(FForm);
    EXPECT_EQ(window->width(), 592);
    EXPECT_EQ(qRound(window->width() * window->devicePixelRatioF()), qRound(592 * ExpectedScale()));
}

INSTANTIATE_TEST_SUITE_P(
    Both, LauncherResize,
    testing::Values(TResizeCase{"ByTheProgram", [](TfrmProperties& f) { f.SetWidth(600); }},
                    TResizeCase{"ByTheUser",
                                [](TfrmProperties& f) {
                                    QWidget* window = WidgetOf(&f);
                                    window->resize(592, window->height());
                                }}),
    [](const testing::TestParamInfo<TResizeCase>& testInfo) { return std::string(testInfo.param.Name); });

// Settings written at another scale (the same numbers at any scale) restore the same
// window, and closing writes back exactly those numbers, not device pixels.
TEST_F(LauncherScale, StoredPlaceAndSizeAreFormUnits) {
    {
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKey(Key, true));
        reg.WriteString(".frmProperties.Left", "100");
        reg.WriteString(".frmProperties.Top", "80");
        reg.WriteString(".frmProperties.Width", "600");
        reg.WriteString(".frmProperties.Height", "300");
    }
    Open();
    EXPECT_EQ(FForm->BoundsRect(), (TBounds{100, 80, 600, 300}));
    QWidget* window = WidgetOf(FForm);
    EXPECT_EQ(QRect(window->pos(), window->size()), QRect(100, 80, 592, 273));
    EXPECT_EQ(FForm->cmbClipBoard->Width(), 552);

    FForm->Close();
    FScope.Pump();
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKeyReadOnly(Key));
    EXPECT_EQ(reg.ReadString(".frmProperties.Left"), "100");
    EXPECT_EQ(reg.ReadString(".frmProperties.Top"), "80");
    EXPECT_EQ(reg.ReadString(".frmProperties.Width"), "600");
    EXPECT_EQ(reg.ReadString(".frmProperties.Height"), "300");
    EXPECT_TRUE(FScope.Reported.empty());
}

} // namespace
} // namespace halvix
