// The walk over a described form: collected lines and their order, paths through
// class-typed properties and nameless components, ExcludeMask, empty values, escapes,
// collections, property text by kind, and applying back.
#include "persistor/Persistor.h"

#include "platform/core/Collection.h"
#include "platform/forms/Button.h"
#include "platform/forms/MenuItem.h"
#include "tests/persistor/SampleForm.h"

#include <gtest/gtest.h>

namespace halvix {
namespace {

using test::TfrmProperties;

// A collection item with two plain properties. The names in the published list below are the ones
// that rules such as TChartColumn=Title,Width select and that end the collected paths.
class TChartColumn : public TCollectionItem {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    using TCollectionItem::TCollectionItem;
    std::string Title() const { return FTitle; }
    void SetTitle(const std::string& value) { FTitle = value; }
    int32_t Width() const { return FWidth; }
    void SetWidth(int32_t value) { FWidth = value; }

private:
    std::string FTitle;
    int32_t FWidth = 0;
};
// clang-format off
HALVIX_PUBLISHED(TChartColumn, TCollectionItem,
    Property("Title", &TChartColumn::Title, &TChartColumn::SetTitle),
    Property("Width", &TChartColumn::Width, &TChartColumn::SetWidth));
// clang-format on

// A component with a floating-point property, a collection, and a property whose reading
// fails on demand.
class TChart : public TComponent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    // The collection is given the column class at construction, so what its Add returns can be
    // cast to TChartColumn in the tests.
    explicit TChart(TComponent* aOwner) : TComponent(aOwner), FColumns(TChartColumn::StaticClassInfo()) {}
    double Ratio() const { return FRatio; }
    void SetRatio(double value) { FRatio = value; }
    // The getter is const but the walk and the tests change the columns through it, hence the
    // cast. The collection is a member, so the pointer is valid only as long as the chart and must
    // not be deleted.
    TCollection* Columns() const { return const_cast<TCollection*>(&FColumns); }
    // The contents are assigned into the chart's own collection; the pointer passed in is not
    // kept.
    void SetColumns(TCollection* value) { FColumns.Assign(value); }
    std::string Fault() const {
        if (Failing) throw Exception("the chart cannot be read");
        return "fine";
    }
    // Applying a line for Fault is accepted and has no effect, since the getter's text is fixed.
    void SetFault(const std::string&) {}
    bool Failing = false;

private:
    double FRatio = 0;
    TCollection FColumns;
};
// clang-format off
HALVIX_PUBLISHED(TChart, TComponent,
    Property("Ratio", &TChart::Ratio, &TChart::SetRatio),
    Property("Columns", &TChart::Columns, &TChart::SetColumns),
    Property("Fault", &TChart::Fault, &TChart::SetFault));
// clang-format on

// A persistor body with these rule lines and options, stored nowhere by itself.
std::string Body(const std::vector<std::string>& rules, const std::string& options = "[]",
                 const std::string& extra = "") {
    // The text is indented as the inside of a component description. The extra text follows the
    // options directly and must end its own line. Without rules the property list is left out
    // altogether; with them the result ends at the closing bracket, with no line break after it.
    std::string body = "    Options = " + options + "\n" + extra;
    if (rules.empty()) return body;
    body += "    WhichProperties.Strings = (\n";
    for (const std::string& rule : rules) body += "      '" + rule + "'\n";
    return body + "    )";
}

// Copies the strings into a vector so that a single comparison covers number, order and content.
std::vector<std::string> Lines(const TStrings& strings) {
    std::vector<std::string> lines;
    for (int i = 0; i < strings.Count(); ++i) lines.push_back(strings.Strings(i));
    return lines;
}

class ObjectWalkTest : public test::PersistorFixture {
protected:
    // The result is a copy, so a test can change or apply the value list later and still compare
    // with what was collected.
    std::vector<std::string> Collect(TfrmProperties& form) {
        form.Persistor1->CollectValues();
        return Lines(*form.Persistor1->ValueList());
    }
    // Replaces the whole value list before applying, so only the given lines count. Several lines
    // are separated by a line feed, and each path begins with a dot and the form's name.
    void Apply(TfrmProperties& form, const std::string& text) {
        form.Persistor1->ValueList()->SetText(text);
        form.Persistor1->ApplyValues();
    }
};

// The form's own properties come first, then those of its components. A line break inside a value
// is written ^N^K: counting from A as 0, N is 13 (carriage return) and K is 10 (line feed).
TEST_F(ObjectWalkTest, LauncherWindowCollectsItsSixLinesInOrder) {
    TfrmProperties& form = LauncherForm();
    EXPECT_EQ(Collect(form), (std::vector<std::string>{
                                 ".frmProperties.Left=291",
                                 ".frmProperties.Top=252",
                                 ".frmProperties.Width=519",
                                 ".frmProperties.Height=276",
                                 ".frmProperties.cmbClipBoard.Items.Text=newest^N^Kolder^N^K",
                                 ".frmProperties.memSearch.Lines.Text=AltaVista=http://av/?q=xxyyzz^N^K"
                                 "DejaNews=http://dn/?q=xxyyzz^N^K",
                             }));
}

TEST_F(ObjectWalkTest, CollectedValuesApplyBackToTheSameProperties) {
    TfrmProperties& form = LauncherForm();
    // The second line has no line break of its own, yet it is collected with one, because the text
    // of a string list ends each line. The first line holds an equals sign, so applying must end
    // the path at the first one and leave the rest to the value.
    form.memSearch->Lines()->SetText("a=1\r\nb");
    form.cmbClipBoard->SetText("typed");
    const std::vector<std::string> collected = Collect(form);
    EXPECT_EQ(collected.back(), ".frmProperties.memSearch.Lines.Text=a=1^N^Kb^N^K");

    // Everything that was collected is changed or emptied first, so the checks below can pass only
    // if applying really wrote the values back.
    form.SetBounds(1, 2, 300, 200);
    form.memSearch->Lines()->Clear();
    form.cmbClipBoard->Items()->Clear();
    form.cmbClipBoard->SetText("");
    form.Persistor1->ApplyValues();
    EXPECT_EQ(form.BoundsRect(), (TBounds{291, 252, 519, 276}));
    EXPECT_EQ(Lines(*form.memSearch->Lines()), (std::vector<std::string>{"a=1", "b"}));
    EXPECT_EQ(Lines(*form.cmbClipBoard->Items()), (std::vector<std::string>{"newest", "older"}));
    EXPECT_EQ(form.cmbClipBoard->Text(), "") << "the box's own text is removed by its rule";
    EXPECT_EQ(Lines(*form.Persistor1->ValueList()), collected) << "applying leaves the list unchanged";
}

TEST_F(ObjectWalkTest, PathsThroughPropertiesNamesAndNamelessComponents) {
    // An object reached through a property adds the property's name and then its own, as in
    // PopupMenu.mnuSearch or Font.MS Sans Serif. The path takes the rule's spelling (left) and the
    // rule's order (Top before Left), and a property named twice gives one line. A name the class
    // does not publish, such as Nothing, is passed over without an error.
    struct TCase {
        std::vector<std::string> Rules;
        std::vector<std::string> Expected;
    } cases[] = {
        {{"TImage=PopupMenu", "TPopupMenu=AutoPopup"},
         {".frmProperties.imSearch.PopupMenu.mnuSearch.AutoPopup=1"}},
        {{"TButton=Font", "TFont=Size"}, {".frmProperties.btnOk.Font.MS Sans Serif.Size=8"}},
        {{"TMenuItem=Caption"},
         {".frmProperties.N2.Caption=-", ".frmProperties.mitExit.Caption=&Exit",
          ".frmProperties..Caption=DejaNews"}},
        {{"TForm=left"}, {".frmProperties.left=291"}},
        {{"TForm=Top,Left,Top"}, {".frmProperties.Top=252", ".frmProperties.Left=291"}},
        {{"TForm=Caption,PopupMenu,Nothing"}, {".frmProperties.Caption=Halvix - Properties"}},
    };
    for (const TCase& c : cases) {
        TfrmProperties& form = MakeForm(Body(c.Rules));
        // Both items lack a name and so share the path with the empty segment. The second caption
        // replaces the first in the value list, which is why only DejaNews is expected.
        for (const char* caption : {"AltaVista", "DejaNews"}) (new TMenuItem(&form))->SetCaption(caption);
        EXPECT_EQ(Collect(form), c.Expected) << c.Rules.front();
    }
}

// Applying looks up each object's path in the list, so one line serves both nameless items.
// Collecting two different captions and applying them would therefore leave both items with the
// last one.
TEST_F(ObjectWalkTest, NamelessComponentsShareOneKeyWhenApplied) {
    TfrmProperties& form = MakeForm(Body({"TMenuItem=Caption"}));
    TMenuItem* items[] = {new TMenuItem(&form), new TMenuItem(&form)};
    Apply(form, ".frmProperties..Caption=Google");
    EXPECT_EQ(items[0]->Caption(), "Google");
    EXPECT_EQ(items[1]->Caption(), "Google");
}

TEST_F(ObjectWalkTest, ExcludeMaskSkipsAnObjectAndWhatItLeadsTo) {
    // An object is skipped when its tag and the mask share a bit; they need not be equal. Mask
    // 0x300 is 256 + 512: it meets the persistor's tag 256 and the button's 0x200, and the button
    // takes its font along. Mask 1 meets the form's tag 3, and with the form all its components
    // drop out.
    struct TCase {
        int32_t Mask, FormTag, ButtonTag;
        std::vector<std::string> Expected;
    } cases[] = {
        {0,
         0,
         0,
         {".frmProperties.Left=291", ".frmProperties.btnOk.Font.MS Sans Serif.Size=8",
          ".frmProperties.Persistor1.Tag=256"}},
        {256, 0, 0, {".frmProperties.Left=291", ".frmProperties.btnOk.Font.MS Sans Serif.Size=8"}},
        {0x300, 0, 0x200, {".frmProperties.Left=291"}},
        {1, 3, 0, {}},
    };
    for (const TCase& c : cases) {
        TfrmProperties& form =
            MakeForm(Body({"TForm=Left", "TButton=Font", "TFont=Size", "TPersistor=Tag"}, "[]",
                          "    Tag = 256\n    ExcludeMask = " + std::to_string(c.Mask) + "\n"));
        form.SetTag(c.FormTag);
        form.FindComponent("btnOk")->SetTag(c.ButtonTag);
        EXPECT_EQ(Collect(form), c.Expected) << "mask " << c.Mask;
    }
}

TEST_F(ObjectWalkTest, EmptyValuesAreStoredAndAppliedOnlyWhenTheOptionsSaySo) {
    const std::vector<std::string> rules{"TForm=Caption,Left", "TMemo=Lines"};
    // With joStoreEmpty the cleared memo gets a line with nothing after the equals sign, while the
    // empty caption still gets no line.
    struct TCase {
        std::string Options;
        std::vector<std::string> Expected;
    } cases[] = {
        {"[]", {".frmProperties.Left=291"}},
        {"[joStoreEmpty]", {".frmProperties.Left=291", ".frmProperties.memSearch.Lines.Text="}},
    };
    for (const TCase& c : cases) {
        TfrmProperties& form = MakeForm(Body(rules, c.Options));
        form.SetCaption("");
        form.memSearch->Lines()->Clear();
        EXPECT_EQ(Collect(form), c.Expected) << c.Options;
    }

    for (bool loadEmpty : {false, true}) {
        TfrmProperties& form = MakeForm(Body(rules, loadEmpty ? "[joLoadEmpty]" : "[]"));
        // The list is empty, so each property is looked up in vain. With joLoadEmpty a missing
        // line counts as empty text and clears the caption and the memo; without it they keep
        // their values.
        Apply(form, "");
        EXPECT_EQ(form.Caption(), loadEmpty ? "" : "Halvix - Properties");
        EXPECT_EQ(form.memSearch->Lines()->Count(), loadEmpty ? 0 : 2);
        EXPECT_EQ(form.Left(), 291) << "the empty text is no number";
    }
}

// Escaping is not reversible for all texts. Byte 27 becomes a caret and a backslash (27 + 65 =
// 92), which is not a capital letter and so stays two characters on the way back, while the tab
// returns from ^J. A caret typed by the user is not escaped, so ^B in the memo comes back as byte
// 1.
TEST_F(ObjectWalkTest, ControlBytesAreEscapedAndCaretCapitalsComeBackAsBytes) {
    TfrmProperties& form = MakeForm(Body({"TForm=Caption", "TMemo=Lines"}));
    form.SetCaption("esc\x1b\ttab");
    form.memSearch->Lines()->SetText("x^By");
    EXPECT_EQ(Collect(form), (std::vector<std::string>{".frmProperties.Caption=esc^\\^Jtab",
                                                       ".frmProperties.memSearch.Lines.Text=x^By^N^K"}));
    form.Persistor1->ApplyValues();
    EXPECT_EQ(form.Caption(), "esc^\\\ttab");
    EXPECT_EQ(form.memSearch->Lines()->Strings(0), "x\x01y");
}

TEST_F(ObjectWalkTest, PropertyTextByKind) {
    TfrmProperties& form = MakeForm(Body({"TForm=Left,Visible,BorderStyle", "TChart=Ratio,Fault"}));
    auto* chart = new TChart(&form);
    chart->SetName("Chart1");
    chart->SetRatio(-1.25);
    EXPECT_EQ(Collect(form),
              (std::vector<std::string>{".frmProperties.Left=291", ".frmProperties.Visible=0",
                                        ".frmProperties.BorderStyle=2", ".frmProperties.Chart1.Ratio=-1.25",
                                        ".frmProperties.Chart1.Fault=fine"}));
    // The value 291 marks a refused text, as both properties hold it beforehand. The integer takes
    // leading blanks and hexadecimal ($1F is 31) but no trailing blank, and 2147483648 is one
    // above its 32-bit range. The floating-point property takes a trailing blank and an exponent,
    // but neither hexadecimal nor a decimal comma.
    struct TCase {
        std::string Text;
        int Left;
        double Ratio;
    } cases[] = {
        {"12", 12, 12},
        {"  -7", -7, -7},
        {"$1F", 31, 291},
        {"12 ", 291, 12},
        {"1.5e2", 291, 150},
        {"abc", 291, 291},
        {"2147483648", 291, 2147483648.0},
        {"1,5", 291, 291},
    };
    for (const TCase& c : cases) {
        // Both values are reset in each round, or a refused text would show the result of the case
        // before. Both lines are applied together, so a refused Left must not keep Ratio from
        // being set.
        form.SetLeft(291);
        chart->SetRatio(291);
        Apply(form, ".frmProperties.Left=" + c.Text + "\n.frmProperties.Chart1.Ratio=" + c.Text);
        EXPECT_EQ(form.Left(), c.Left) << c.Text;
        EXPECT_DOUBLE_EQ(chart->Ratio(), c.Ratio) << c.Text;
    }
    Apply(form, ".frmProperties.BorderStyle=99");
    EXPECT_EQ(form.BorderStyle(), bsSizeable) << "an out-of-range value is dropped silently";
}

TEST_F(ObjectWalkTest, CollectionItemsGetTheirIndexInThePath) {
    TfrmProperties& form = MakeForm(Body({"TChart=Columns", "TChartColumn=Title,Width"}));
    auto* chart = new TChart(&form);
    chart->SetName("Chart1");
    for (const char* title : {"Name", "Size"}) {
        // The cast holds because the chart built its collection for TChartColumn.
        auto* column = static_cast<TChartColumn*>(chart->Columns()->Add());
        column->SetTitle(title);
        column->SetWidth(40);
    }
    // Items are told apart by their zero-based index in brackets, so a value belongs to a
    // position: after a reordering it would go to whichever column stands there.
    EXPECT_EQ(Collect(form), (std::vector<std::string>{
                                 ".frmProperties.Chart1.Columns[0].Title=Name",
                                 ".frmProperties.Chart1.Columns[0].Width=40",
                                 ".frmProperties.Chart1.Columns[1].Title=Size",
                                 ".frmProperties.Chart1.Columns[1].Width=40",
                             }));
    Apply(form, ".frmProperties.Chart1.Columns[1].Width=75");
    EXPECT_EQ(static_cast<TChartColumn*>(chart->Columns()->Items(1))->Width(), 75);
}

TEST_F(ObjectWalkTest, AReadErrorEndsTheTransferKeepingWhatWasCollected) {
    TfrmProperties& form = MakeForm(Body({"TForm=Left", "TChart=Fault"}));
    auto* chart = new TChart(&form);
    chart->SetName("Chart1");
    chart->Failing = true;
    // The form is walked before the chart, so Left is already in the list when reading Fault
    // throws. The exception reaches the caller, and the list is not rolled back.
    EXPECT_THROW(form.Persistor1->CollectValues(), Exception);
    EXPECT_EQ(Lines(*form.Persistor1->ValueList()), (std::vector<std::string>{".frmProperties.Left=291"}));
}

TEST_F(ObjectWalkTest, TransferObjectPropertiesWalksClassTypedPropertiesByName) {
    TfrmProperties& form = MakeForm(Body({"TFont=Size", "TPopupMenu=AutoPopup"}));
    TPersistor& persistor = *form.Persistor1;
    TComponent* image = form.FindComponent("imSearch");
    // The transfer is called directly here, so the test empties the visited list itself.
    persistor.Visited()->Clear();
    // The first argument becomes the start of each path in place of the form and component names,
    // and true selects collecting.
    persistor.TransferObjectProperties(".p", image, true);
    persistor.TransferObjectProperties(".q", form.FindComponent("btnOk"), true);
    EXPECT_EQ(Lines(*persistor.ValueList()), (std::vector<std::string>{".p.PopupMenu.mnuSearch.AutoPopup=1",
                                                                       ".q.Font.MS Sans Serif.Size=8"}));
    // The object handed in is not entered in the visited list by this call.
    EXPECT_EQ(persistor.Visited()->IndexOf(image), -1);
}

} // namespace
} // namespace halvix
