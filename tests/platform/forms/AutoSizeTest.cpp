// Labels and static texts that size themselves to their caption (AutoSize), measured by
// the headless widgetset: a character of the designed 11-pixel font advances 6 pixels and
// a line is 13 high. Each case reads a described form, makes its peers (only a control
// with a peer is measured), then may change something.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/DescriptionReader.h"
#include "platform/forms/Font.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormsClasses.h"
#include "platform/forms/Label.h"
#include "platform/forms/Panel.h"
#include "platform/forms/StaticText.h"
#include "platform/widgetset/headless/HeadlessPeers.h"
#include "platform/widgetset/headless/HeadlessScope.h"

#include "tests/support/FormsTestSupport.h"

namespace halvix {
namespace {

// One described control, the bounds it should have once its peer exists, and optionally a change
// with the bounds expected after it.
struct TAutoSizeCase {
    const char* Name;
    // The body of `object Text1: ...` inside a 200 x 100 borderless panel.
    const char* Described;
    // Left, top, width and height. "Help:" has 5 characters, so a label at 10, 20 becomes {10, 20,
    // 30, 13}, whatever width and height were described.
    TBounds Loaded;
    // Left empty when a case ends with loading; Changed is then not looked at.
    std::function<void(TControl&)> Change = nullptr;
    TBounds Changed = {};
};

// The body follows "object Text1: " directly, so it must start with the class name, and it must
// leave its last object open because the closing "end" is added here. The font height of -11 gives
// the 6 by 13 character cell, and the panel without a bevel leaves its full 200 x 100 to aligned
// controls.
std::string Describe(const char* body) {
    return std::string(R"(object Form1: TForm
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 200
    Height = 100
    BevelOuter = bvNone
    object Text1: )") +
           body + R"(
    end
  end
end)";
}

class AutoSize : public testing::TestWithParam<TAutoSizeCase> {
protected:
    // The description names its classes, so they must be registered before a test reads it.
    AutoSize() { RegisterFormsClasses(); }

    // Keeps the headless widgetset in place for the whole test; without it no caption would be
    // measured.
    THeadlessScope FScope;
};

TEST_P(AutoSize, TheControlTakesItsCaptionsExtent) {
    const TAutoSizeCase& c = GetParam();
    TForm form(nullptr);
    ReadComponentDescription(form, Describe(c.Described));
    auto& text = dynamic_cast<TControl&>(*form.FindComponent("Text1"));
    // Creates the peer, without which the control would keep its described bounds. The form itself
    // is never shown here.
    text.PeerNeeded();
    EXPECT_EQ(text.BoundsRect(), c.Loaded) << "once loaded";
    if (!c.Change) return;
    c.Change(text);
    EXPECT_EQ(text.BoundsRect(), c.Changed) << "after the change";
}

// Lets the cases change the caption in one line. "Help me:" has 8 characters, so the
// left-justified label grows from 30 to 48 while its left edge stays at 10.
void SetCaption(TControl& c, const char* caption) { c.SetCaption(caption); }

// Right-justified, the edge at 100 + 50 = 150 stays, so a width of 30 starts at 120 and one of 60
// at 90. "&Notes && more" is drawn as "Notes & more", 12 characters or 72 pixels. Aligned to the
// bottom, the top is 100 - 13 = 87. Wrapped at 60 pixels, 10 characters fit a line: "one two" and
// "three four" make 26 pixels; unwrapped, 18 characters take 108. A static text adds 4 pixels each
// way: 17 characters give 102 + 4 = 106, and 13 + 4 = 17.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoSize,
    testing::Values(TAutoSizeCase{"LeftJustifiedGrowsToTheRight",
                                  R"(TLabel
      Left = 10
      Top = 20
      Width = 25
      Height = 40
      Caption = 'Help:')",
                                  {10, 20, 30, 13},
                                  [](TControl& c) { SetCaption(c, "Help me:"); },
                                  {10, 20, 48, 13}},
                    TAutoSizeCase{"RightJustifiedKeepsItsRightEdge",
                                  R"(TLabel
      Left = 100
      Top = 20
      Width = 50
      Height = 13
      Alignment = taRightJustify
      Caption = 'Help:')",
                                  {120, 20, 30, 13},
                                  [](TControl& c) { SetCaption(c, "More help:"); },
                                  {90, 20, 60, 13}},
                    TAutoSizeCase{"AcceleratorsAreNotDrawn",
                                  R"(TLabel
      Left = 10
      Top = 20
      Caption = '&Notes && more')",
                                  {10, 20, 72, 13}},
                    TAutoSizeCase{"DescribedWithoutAutoSizeKeepsItsBounds",
                                  R"(TLabel
      Left = 10
      Top = 20
      Width = 25
      Height = 40
      AutoSize = False
      Caption = 'Help:')",
                                  {10, 20, 25, 40},
                                  [](TControl& c) { static_cast<TLabel&>(c).SetAutoSize(true); },
                                  {10, 20, 30, 13}},
                    TAutoSizeCase{"TheFontIsMeasuredOnceLoaded",
                                  R"(TLabel
      Left = 10
      Top = 20
      Caption = 'Help:'
      Font.Height = -20)",
                                  {10, 20, 50, 24},
                                  [](TControl& c) { c.Font()->SetHeight(-11); },
                                  {10, 20, 30, 13}},
                    TAutoSizeCase{"AlignedToTheBottomTakesOnlyItsHeight",
                                  R"(TLabel
      Left = 0
      Top = 60
      Width = 200
      Height = 40
      Align = alBottom
      Caption = 'Help:')",
                                  {0, 87, 200, 13}},
                    TAutoSizeCase{"AlignedToTheLeftTakesOnlyItsWidth",
                                  R"(TLabel
      Left = 0
      Top = 0
      Width = 100
      Height = 100
      Align = alLeft
      Caption = 'Help:')",
                                  {0, 0, 30, 100}},
                    TAutoSizeCase{"FillingItsParentKeepsItsBounds",
                                  R"(TLabel
      Align = alClient
      Caption = 'Help:')",
                                  {0, 0, 200, 100}},
                    TAutoSizeCase{"WordWrappedKeepsItsWidthAndTakesItsLines",
                                  R"(TLabel
      Left = 10
      Top = 20
      Width = 60
      Height = 13
      WordWrap = True
      Caption = 'one two three four')",
                                  {10, 20, 60, 26},
                                  [](TControl& c) { static_cast<TLabel&>(c).SetWordWrap(false); },
                                  {10, 20, 108, 13}},
                    TAutoSizeCase{"StaticTextAddsItsMargin",
                                  R"(TStaticText
      Left = 0
      Top = 0
      Width = 105
      Height = 17
      Caption = ' Which properties'
      Font.Style = [fsBold])",
                                  {0, 0, 106, 17},
                                  [](TControl& c) { SetCaption(c, "Values"); },
                                  {0, 0, 40, 17}},
                    TAutoSizeCase{"StaticTextAlignedToTheTopTakesOnlyItsHeight",
                                  R"(TStaticText
      Align = alTop
      Caption = 'Property Values'
      Alignment = taRightJustify)",
                                  {0, 0, 200, 17}},
                    TAutoSizeCase{"StaticTextWithoutAutoSizeKeepsItsBounds",
                                  R"(TStaticText
      Left = 5
      Top = 6
      Width = 20
      Height = 30
      AutoSize = False
      Caption = 'Property Values')",
                                  {5, 6, 20, 30},
                                  [](TControl& c) { SetCaption(c, "Other"); },
                                  {5, 6, 20, 30}}),
    [](const testing::TestParamInfo<TAutoSizeCase>& testInfo) { return std::string(testInfo.param.Name); });

// A form that stays hidden measures no caption (on screen that would load the fonts): its
// self-sizing controls keep their described bounds, whatever changes meanwhile. Showing it
// sizes them to what they hold then; hidden again, it keeps its peers and measures at once.
TEST(AutoSizeOfAHiddenForm, WaitsUntilTheFormIsShown) {
    RegisterFormsClasses();
    THeadlessScope scope;
    TForm form(nullptr);
    // Describe closes just one object, so this body ends Text1 itself and leaves Text2 open for
    // that last "end".
    ReadComponentDescription(form, Describe(R"(TLabel
      Left = 10
      Top = 20
      Width = 25
      Height = 40
      Caption = 'Help:'
    end
    object Text2: TStaticText
      Left = 10
      Top = 70
      Width = 20
      Height = 30
      Caption = 'Values')"));
    auto& label = dynamic_cast<TLabel&>(*form.FindComponent("Text1"));
    auto& text = dynamic_cast<TStaticText&>(*form.FindComponent("Text2"));
    label.SetCaption("More help:");
    // The font goes to another height and back, so two changes that would each call for a
    // measurement happen while the form is hidden, yet the final size is that of the designed
    // font.
    label.Font()->SetHeight(-20);
    label.Font()->SetHeight(-11);
    // Switching AutoSize on again would also measure at once on a form that is shown.
    text.SetAutoSize(false);
    text.SetAutoSize(true);
    // Counts the calls to the widgetset, so it also catches a measurement whose result was thrown
    // away, which the bounds alone would not reveal.
    EXPECT_EQ(scope.WidgetSet.TextExtentCount, 0);
    EXPECT_EQ(label.BoundsRect(), (TBounds{10, 20, 25, 40}));
    EXPECT_EQ(text.BoundsRect(), (TBounds{10, 70, 20, 30}));

    form.Show();
    // Sized for the caption set while hidden, not the described one: "More help:" is 10
    // characters, 60 pixels. The static text's "Values" takes 36 + 4 by 13 + 4.
    EXPECT_EQ(label.BoundsRect(), (TBounds{10, 20, 60, 13}));
    EXPECT_EQ(text.BoundsRect(), (TBounds{10, 70, 40, 17}));
    ASSERT_TRUE(label.HasPeer());
    // The control and its peer hold bounds separately, so the new size has to reach the peer as
    // well.
    EXPECT_EQ(HeadlessState(label.Peer())->Bounds, label.BoundsRect()) << "the peer shows the measured size";

    form.Hide();
    label.SetCaption("Help:");
    // Measured without another Show, because hiding has kept the peer: 5 characters, 30 pixels.
    EXPECT_EQ(label.BoundsRect(), (TBounds{10, 20, 30, 13}));
}

// Without a widgetset nothing measures the caption: the bounds stay as given.
TEST(AutoSizeWithoutWidgetSet, KeepsTheBounds) {
    // No THeadlessScope is made in this test, and that is the condition being tested.
    RegisterFormsClasses();
    TForm form(nullptr);
    ReadComponentDescription(form, Describe(R"(TLabel
      Left = 10
      Top = 20
      Width = 25
      Height = 40
      Caption = 'Help:')"));
    auto& label = dynamic_cast<TLabel&>(*form.FindComponent("Text1"));
    EXPECT_EQ(label.BoundsRect(), (TBounds{10, 20, 25, 40}));
    // With a widgetset this caption would be 60 pixels wide and 13 high.
    label.SetCaption("Other help");
    EXPECT_EQ(label.BoundsRect(), (TBounds{10, 20, 25, 40}));
}

} // namespace
} // namespace halvix
