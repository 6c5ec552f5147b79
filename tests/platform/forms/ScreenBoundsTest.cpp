// Bounds of top-level windows: whatever is asked, a window keeps a reachable part of itself
// on the desktop, no side longer than the desktop, and a size of zero or less keeps the
// size it had. Docked forms and described bounds are left as they are.
#include <gtest/gtest.h>

#include <climits>

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/Panel.h"
#include "platform/forms/ScreenBounds.h"
#include "platform/widgetset/headless/HeadlessScope.h"

#include "tests/support/FormsTestSupport.h"

namespace halvix {
namespace {

TEST(KeepOnScreen, Cases) {
    const TBounds area{0, 0, 1024, 768}, current{100, 80, 519, 276};
    struct TCase {
        const char* Name;
        TBounds Wanted, Expected;
    } cases[] = {
        {"inside", {291, 252, 519, 276}, {291, 252, 519, 276}},
        {"partly off to the left", {-400, 10, 519, 276}, {-400, 10, 519, 276}},
        {"wholly off to the right", {5000, 10, 519, 276}, {1024 - 48, 10, 519, 276}},
        {"wholly off to the left", {-5000, 10, 519, 276}, {48 - 519, 10, 519, 276}},
        {"below the desktop", {10, 3000, 519, 276}, {10, 768 - 48, 519, 276}},
        {"title bar above the desktop", {10, -30, 519, 276}, {10, 0, 519, 276}},
        {"larger than the desktop", {0, 0, 30000, 30000}, {0, 0, 1024, 768}},
        {"zero and negative sizes keep the current", {10, 10, 0, -5}, {10, 10, 519, 276}},
        {"the extremes", {INT_MIN, INT_MAX, INT_MAX, INT_MIN}, {48 - 1024, 768 - 48, 1024, 276}},
        {"a narrow window stays whole", {2000, 10, 20, 276}, {1024 - 20, 10, 20, 276}},
    };
    for (const TCase& c : cases) EXPECT_EQ(KeepOnScreen(c.Wanted, current, area), c.Expected) << c.Name;

    // A desktop of two monitors side by side: the second one's windows stay there.
    const TBounds twoMonitors{0, 0, 2944, 1080};
    EXPECT_EQ(KeepOnScreen({2000, 100, 519, 276}, current, twoMonitors), (TBounds{2000, 100, 519, 276}));
}

TEST(KeepOnScreen, AppliesToTopLevelFormsSetByCode) {
    THeadlessScope scope;
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetBounds(100, 80, 519, 276);
    form->SetWidth(INT_MAX);
    form->SetLeft(INT_MIN);
    form->SetHeight(-2);
    EXPECT_EQ(form->BoundsRect(), (TBounds{48 - 1024, 80, 1024, 276}));
    form->PeerNeeded();
    EXPECT_EQ(FormPeer(*form).Bounds, form->BoundsRect());

    // A docked form is its parent's business.
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    TForm* docked = nullptr;
    Application->CreateForm(docked);
    docked->SetParent(panel);
    docked->SetBounds(-5000, 0, 30000, 0);
    EXPECT_EQ(docked->BoundsRect(), (TBounds{-5000, 0, 30000, 0}));
}

} // namespace
} // namespace halvix
