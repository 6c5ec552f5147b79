// The layout of aligned children: edges take their strips in the order top, bottom, left,
// right, the client-aligned child fills the rest, hidden children take no room, and the
// figures follow when the parent is resized, with or without a screen. Also the insets of
// panels and page controls, and a splitter dragged between two top-aligned controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/Memo.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/Panel.h"
#include "platform/forms/Splitter.h"
#include "platform/forms/TabSheet.h"
#include "platform/widgetset/headless/HeadlessScope.h"

#include "tests/support/FormsTestSupport.h"

namespace halvix {
namespace {

// Designed is the place before the layout runs. A top or bottom child keeps only its height from
// it and a left or right child only its width; the parent's area gives the rest. A child with
// alNone keeps all four figures.
struct TChild {
    TAlign Align;
    TBounds Designed;
    bool Visible = true;
};

// Both result lists follow the order of Children, not the order in which the strips are taken.
// Each TBounds reads left, top, width, height.
struct TLayoutCase {
    const char* Name;
    std::vector<TChild> Children;
    // In a 400 x 300 client area, then in a 600 x 200 one.
    std::vector<TBounds> Expected;
    std::vector<TBounds> Resized;
};

class AlignControls : public testing::TestWithParam<TLayoutCase> {
protected:
    // A borderless panel as the parent, its children added in the table's order.
    std::vector<TPanel*> Build(TForm& owner) {
        FParent = new TPanel(&owner);
        // Without this the outer bevel would take a pixel on each side, and the client area would
        // no longer be the full 400 x 300.
        FParent->SetBevelOuter(bvNone);
        FParent->SetParent(&owner);
        FParent->SetBounds(0, 0, 400, 300);
        std::vector<TPanel*> children;
        // The form owns every panel, while FParent is only the parent that lays them out. The
        // parent is set last, so a child enters the layout with its designed bounds, visibility
        // and alignment already in place.
        for (const TChild& c : GetParam().Children) {
            auto* child = new TPanel(&owner);
            child->SetVisible(c.Visible);
            child->SetBounds(c.Designed.Left, c.Designed.Top, c.Designed.Width, c.Designed.Height);
            child->SetAlign(c.Align);
            child->SetParent(FParent);
            children.push_back(child);
        }
        return children;
    }
    static std::vector<TBounds> Bounds(const std::vector<TPanel*>& children) {
        std::vector<TBounds> result;
        for (TPanel* c : children) result.push_back(c->BoundsRect());
        return result;
    }

    TPanel* FParent = nullptr;
};

// The first two comparisons run before the form is shown, so the layout has to work on the
// controls' own figures. Changing the parent's bounds is enough to lay the children out again.
TEST_P(AlignControls, ChildrenTakeTheirPlacesAndFollowAResize) {
    THeadlessScope scope;
    auto* form = new TForm(Application);
    std::vector<TPanel*> children = Build(*form);
    EXPECT_EQ(Bounds(children), GetParam().Expected);
    FParent->SetBounds(0, 0, 600, 200);
    EXPECT_EQ(Bounds(children), GetParam().Resized);
    // On screen the peers show the same figures.
    form->Show();
    // Hidden children are compared too: their peers carry the designed bounds that the layout left
    // alone.
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(HeadlessState(children[i]->Peer())->Bounds, GetParam().Resized[i]) << "child " << i;
}

// EdgesInTheirOrder in 400 x 300: the top child takes 40 and the bottom one 20, which leaves 240
// between them. The left child takes 30 of the width there, and the client child gets 370 x 240 at
// (30, 40), although the left child comes first in the table. Two children at the same edge go by
// their designed position: the one designed at 0 lies above the one at 60, though it was added
// second. The names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlignControls,
    testing::Values(TLayoutCase{"TopAndClient",
                                {{alTop, {5, 5, 10, 50}}, {alClient, {0, 0, 10, 10}}},
                                {{0, 0, 400, 50}, {0, 50, 400, 250}},
                                {{0, 0, 600, 50}, {0, 50, 600, 150}}},
                    TLayoutCase{"BottomAndClient",
                                {{alClient, {0, 0, 10, 10}}, {alBottom, {0, 0, 10, 44}}},
                                {{0, 0, 400, 256}, {0, 256, 400, 44}},
                                {{0, 0, 600, 156}, {0, 156, 600, 44}}},
                    TLayoutCase{
                        "LeftRightAndClient",
                        {{alLeft, {0, 0, 100, 10}}, {alRight, {0, 0, 80, 10}}, {alClient, {0, 0, 10, 10}}},
                        {{0, 0, 100, 300}, {320, 0, 80, 300}, {100, 0, 220, 300}},
                        {{0, 0, 100, 200}, {520, 0, 80, 200}, {100, 0, 420, 200}}},
                    TLayoutCase{"EdgesInTheirOrder",
                                {{alLeft, {0, 0, 30, 10}},
                                 {alBottom, {0, 0, 10, 20}},
                                 {alTop, {0, 0, 10, 40}},
                                 {alClient, {0, 0, 10, 10}}},
                                {{0, 40, 30, 240}, {0, 280, 400, 20}, {0, 0, 400, 40}, {30, 40, 370, 240}},
                                {{0, 40, 30, 140}, {0, 180, 600, 20}, {0, 0, 600, 40}, {30, 40, 570, 140}}},
                    TLayoutCase{"TwoTopsByTheirDesignedPosition",
                                {{alTop, {0, 60, 10, 30}}, {alTop, {0, 0, 10, 50}}},
                                {{0, 50, 400, 30}, {0, 0, 400, 50}},
                                {{0, 50, 600, 30}, {0, 0, 600, 50}}},
                    TLayoutCase{"AHiddenChildTakesNoRoom",
                                {{alTop, {0, 0, 10, 50}, false}, {alClient, {0, 0, 10, 10}}},
                                {{0, 0, 10, 50}, {0, 0, 400, 300}},
                                {{0, 0, 10, 50}, {0, 0, 600, 200}}},
                    TLayoutCase{"NoAlignmentKeepsTheDesignedPlace",
                                {{alNone, {12, 14, 75, 25}}, {alRight, {0, 0, 185, 10}}},
                                {{12, 14, 75, 25}, {215, 0, 185, 300}},
                                {{12, 14, 75, 25}, {415, 0, 185, 200}}}),
    [](const testing::TestParamInfo<TLayoutCase>& testInfo) { return testInfo.param.Name; });

TEST(AlignControlsRoom, ShowingAHiddenChildGivesItItsStripAgain) {
    THeadlessScope scope;
    auto* form = new TForm(Application);
    form->SetBounds(0, 0, 408, 327); // client 400 x 300
    auto* top = new TPanel(form);
    top->SetHeight(50);
    top->SetAlign(alTop);
    // Hidden before it joins the form, so the filling panel first gets the whole client area.
    top->SetVisible(false);
    top->SetParent(form);
    auto* fill = new TPanel(form);
    fill->SetAlign(alClient);
    fill->SetParent(form);
    EXPECT_EQ(fill->BoundsRect(), (TBounds{0, 0, 400, 300}));
    // Changing the visibility alone must lay out the form again; nothing else here asks for it.
    top->SetVisible(true);
    EXPECT_EQ(top->BoundsRect(), (TBounds{0, 0, 400, 50}));
    EXPECT_EQ(fill->BoundsRect(), (TBounds{0, 50, 400, 250}));
    top->SetVisible(false);
    EXPECT_EQ(fill->BoundsRect(), (TBounds{0, 0, 400, 300}));
}

// The outer bevel is not set here, so its default counts. Each side loses 2 + 1 + 1 = 4, which
// gives 200 - 8 = 192 by 100 - 8 = 92.
TEST(AlignControlsInsets, PanelBevelsAndAPageControlsTabsShrinkTheArea) {
    THeadlessScope scope;
    auto* form = new TForm(Application);
    auto* panel = new TPanel(form);
    panel->SetBounds(0, 0, 200, 100);
    panel->SetBevelInner(bvLowered);
    panel->SetBorderWidth(2);
    panel->SetParent(form);
    auto* inPanel = new TPanel(form);
    inPanel->SetAlign(alClient);
    inPanel->SetParent(panel);
    EXPECT_EQ(inPanel->BoundsRect(), (TBounds{4, 4, 192, 92})); // border 2, two bevels of 1

    auto* pages = new TPageControl(form);
    pages->SetBounds(0, 0, 300, 200);
    pages->SetParent(form);
    auto* sheet = new TTabSheet(form);
    // Joining the page control also places the sheet, without a call to SetAlign or SetBounds.
    sheet->SetPageControl(pages);
    // The tabs take TabHeight at the top, and the other three sides lose BorderWidth each.
    EXPECT_EQ(sheet->BoundsRect(), (TBounds{TPageControl::BorderWidth, TPageControl::TabHeight,
                                            300 - 2 * TPageControl::BorderWidth,
                                            200 - TPageControl::TabHeight - TPageControl::BorderWidth}));
}

// A memo above a splitter above a panel, all aligned to the top, and a memo filling the rest.
struct TSplitLayout {
    // Form must stay the first member: members are initialized in the order of declaration, and
    // the others take it as their owner.
    TForm* Form = new TForm(Application);
    TMemo* Upper = new TMemo(Form);
    TSplitter* Splitter = new TSplitter(Form);
    TPanel* Below = new TPanel(Form);
    TMemo* Rest = new TMemo(Form);

    TSplitLayout() {
        // The frame takes 8 of the width and 27 of the height. The three top strips use 133 + 5 +
        // 68 = 206 of the 373, so Rest starts with 167.
        Form->SetBounds(0, 0, 493, 400); // client 485 x 373
        Place(Upper, {0, 0, 485, 133});
        Place(Splitter, {0, 133, 485, 5});
        Place(Below, {0, 138, 485, 68});
        Rest->SetAlign(alClient);
        Rest->SetParent(Form);
        Form->Show();
    }
    void Place(TControl* c, TBounds b) {
        // The designed tops 0, 133 and 138 give the strips their order, so the bounds are set
        // before the control joins the form.
        c->SetBounds(b.Left, b.Top, b.Width, b.Height);
        c->SetAlign(alTop);
        c->SetParent(Form);
    }
};

// Delta is how far the splitter is dragged, downwards if positive. UpperHeight is the height the
// upper memo, 133 at first, must end with.
struct TDragCase {
    int Delta;
    int UpperHeight;
};

class SplitterDrag : public testing::TestWithParam<TDragCase> {};

TEST_P(SplitterDrag, ResizesTheControlAboveWithinItsLimits) {
    // The scope has to exist before the layout, whose constructor already shows the form.
    THeadlessScope scope;
    TSplitLayout l;
    // The splitter finds the control it resizes by itself: the one directly above it.
    ASSERT_EQ(l.Splitter->ResizedControl(), l.Upper);
    EXPECT_EQ(l.Splitter->Cursor(), crVSplit);
    int moved = 0;
    l.Splitter->OnMoved = [&](TObject*) { ++moved; };
    scope.User.DragSplitter(*l.Splitter, GetParam().Delta);
    // The splitter and the panel below keep their heights and only shift. What the upper memo
    // gains, Rest loses.
    int h = GetParam().UpperHeight;
    EXPECT_EQ(l.Upper->Height(), h);
    EXPECT_EQ(l.Splitter->BoundsRect(), (TBounds{0, h, 485, 5}));
    EXPECT_EQ(l.Below->BoundsRect(), (TBounds{0, h + 5, 485, 68}));
    // Rest begins after the upper memo, the splitter's 5 and the panel's 68. A drag of 500 stops
    // at h = 270, where Rest is down to 373 - 270 - 73 = 30.
    EXPECT_EQ(l.Rest->BoundsRect(), (TBounds{0, h + 73, 485, 373 - h - 73}));
    // A drag that changes nothing reports no move, while one cut short by a limit still reports
    // exactly one.
    EXPECT_EQ(moved, h == 133 ? 0 : 1);
}

// The memo keeps at least MinSize (30), and so does the control that fills the rest.
INSTANTIATE_TEST_SUITE_P(Deltas, SplitterDrag,
                         testing::Values(TDragCase{20, 153}, TDragCase{-50, 83}, TDragCase{-500, 30},
                                         TDragCase{500, 270}, TDragCase{0, 133}));

} // namespace
} // namespace halvix
