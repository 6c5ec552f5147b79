// What each class of the forms layer publishes, as the persistor's rules, the protector and
// the form descriptions rely on it (present or absent, and of which kind), and the class
// chains whose names the property rules match against.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Collection.h"
#include "platform/core/PropAccess.h"
#include "platform/core/StringList.h"
#include "platform/forms/Bevel.h"
#include "platform/forms/Button.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CoolTrayIcon.h"
#include "platform/forms/Font.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Memo.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/Panel.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/Splitter.h"
#include "platform/forms/StaticText.h"
#include "platform/forms/TabSheet.h"

namespace halvix {
namespace {

// Because this is an alias of tkOther, no row can ask for a published property of kind tkOther:
// such a row would take the absent branch of the test and require the lookup to find nothing.
constexpr TTypeKind Absent = tkOther; // stands for "not published" in the table below

// One claim about one class and one property name. The class is held as the address of its
// accessor, so building a row does not call it; the class info is fetched when the test or the
// printer calls Class().
struct TPublishedCase {
    TClassInfoFn Class;
    const char* Property;
    TTypeKind Kind; // Absent: the class must not publish it
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay in the
// same namespace as TPublishedCase. Without it a failing row would be printed as raw bytes; with
// it the row for a font's size reads "TFont.Size".
void PrintTo(const TPublishedCase& c, std::ostream* os) { *os << c.Class().Name() << "." << c.Property; }

// Only carries the row to the test body. The plain TEST cases named Published further down do not
// use this class: the instantiated suite is called Classes/Published, so the two kinds of test do
// not clash over their fixture.
class Published : public testing::TestWithParam<TPublishedCase> {};

// Looks the property up by name and then goes one of two ways: an Absent row passes only on a null
// result, and any other row needs a result of the stated kind that can also be written.
TEST_P(Published, TheClassPublishesExactlyWhatItIsKnownToPublish) {
    const TClassInfo& cls = GetParam().Class();
    const TPropInfo* prop = GetPropInfo(cls, GetParam().Property);
    if (GetParam().Kind == Absent) {
        EXPECT_EQ(prop, nullptr) << cls.Name() << " publishes " << GetParam().Property;
        // The checks below dereference prop, which is null whenever an Absent row holds, so this
        // branch has to end here.
        return;
    }
    // ASSERT rather than EXPECT, because it leaves the test before the next lines read through a
    // null pointer.
    ASSERT_NE(prop, nullptr) << cls.Name() << " does not publish " << GetParam().Property;
    // Comparing the names of the kinds instead of their enum values makes a failure readable.
    // EXPECT_STREQ compares the characters, so the two names need not share an address.
    EXPECT_STREQ(TypeKindName(prop->Kind), TypeKindName(GetParam().Kind));
    // Applies to each row that is not Absent, so a property that can only be read would fail here
    // even with the right kind.
    EXPECT_TRUE(prop->IsWritable());
}

// Only the pairs listed are checked, so a property that other code comes to rely on needs a row of
// its own. On-off properties such as Enabled are expected as tkEnumeration, since Boolean is an
// enumeration in this type system; objects such as Lines or PopupMenu are tkClass and events are
// tkMethod. Caption and Text differ by class: TForm and TButton have Caption without Text,
// TComboBox has Text without Caption, and TMemo has neither.
INSTANTIATE_TEST_SUITE_P(Classes, Published,
                         testing::Values(
                             // Every control's geometry, and a component's name and tag.
                             TPublishedCase{&TControl::StaticClassInfo, "Left", tkInteger},
                             TPublishedCase{&TControl::StaticClassInfo, "Top", tkInteger},
                             TPublishedCase{&TControl::StaticClassInfo, "Width", tkInteger},
                             TPublishedCase{&TControl::StaticClassInfo, "Height", tkInteger},
                             TPublishedCase{&TControl::StaticClassInfo, "Hint", tkString},
                             TPublishedCase{&TComponent::StaticClassInfo, "Name", tkString},
                             TPublishedCase{&TComponent::StaticClassInfo, "Tag", tkInteger},
                             TPublishedCase{&TComponent::StaticClassInfo, "Left", Absent},
                             // A form: a caption, no text; its window state for the dimension rules.
                             TPublishedCase{&TForm::StaticClassInfo, "Caption", tkString},
                             TPublishedCase{&TForm::StaticClassInfo, "Text", Absent},
                             TPublishedCase{&TForm::StaticClassInfo, "WindowState", tkEnumeration},
                             TPublishedCase{&TForm::StaticClassInfo, "Position", tkEnumeration},
                             TPublishedCase{&TForm::StaticClassInfo, "BorderStyle", tkEnumeration},
                             TPublishedCase{&TForm::StaticClassInfo, "Font", tkClass},
                             TPublishedCase{&TForm::StaticClassInfo, "OnCloseQuery", tkMethod},
                             // A memo: its lines, enabling and read-only state, no text.
                             TPublishedCase{&TMemo::StaticClassInfo, "Lines", tkClass},
                             TPublishedCase{&TMemo::StaticClassInfo, "Enabled", tkEnumeration},
                             TPublishedCase{&TMemo::StaticClassInfo, "ReadOnly", tkEnumeration},
                             TPublishedCase{&TMemo::StaticClassInfo, "Visible", tkEnumeration},
                             TPublishedCase{&TMemo::StaticClassInfo, "Text", Absent},
                             TPublishedCase{&TMemo::StaticClassInfo, "Caption", Absent},
                             // A combo box: its items and its text.
                             TPublishedCase{&TComboBox::StaticClassInfo, "Items", tkClass},
                             TPublishedCase{&TComboBox::StaticClassInfo, "Text", tkString},
                             TPublishedCase{&TComboBox::StaticClassInfo, "OnKeyPress", tkMethod},
                             TPublishedCase{&TComboBox::StaticClassInfo, "Caption", Absent},
                             // A splitter can be neither hidden nor disabled.
                             TPublishedCase{&TSplitter::StaticClassInfo, "Visible", Absent},
                             TPublishedCase{&TSplitter::StaticClassInfo, "Enabled", Absent},
                             TPublishedCase{&TSplitter::StaticClassInfo, "Align", tkEnumeration},
                             // Fonts, pictures, menus.
                             TPublishedCase{&TButton::StaticClassInfo, "Font", tkClass},
                             TPublishedCase{&TButton::StaticClassInfo, "ModalResult", tkInteger},
                             TPublishedCase{&TButton::StaticClassInfo, "Caption", tkString},
                             TPublishedCase{&TButton::StaticClassInfo, "Text", Absent},
                             TPublishedCase{&TFont::StaticClassInfo, "Name", tkString},
                             TPublishedCase{&TFont::StaticClassInfo, "Size", tkInteger},
                             TPublishedCase{&TFont::StaticClassInfo, "Height", tkInteger},
                             TPublishedCase{&TFont::StaticClassInfo, "Style", tkSet},
                             TPublishedCase{&TImage::StaticClassInfo, "PopupMenu", tkClass},
                             TPublishedCase{&TImage::StaticClassInfo, "Picture", tkClass},
                             TPublishedCase{&TPopupMenu::StaticClassInfo, "AutoPopup", tkEnumeration},
                             TPublishedCase{&TPopupMenu::StaticClassInfo, "OnPopup", tkMethod},
                             TPublishedCase{&TMenuItem::StaticClassInfo, "Caption", tkString},
                             TPublishedCase{&TMenuItem::StaticClassInfo, "Default", tkEnumeration},
                             TPublishedCase{&TMenuItem::StaticClassInfo, "Visible", tkEnumeration},
                             TPublishedCase{&TMenuItem::StaticClassInfo, "Enabled", tkEnumeration},
                             TPublishedCase{&TMenuItem::StaticClassInfo, "RadioItem", tkEnumeration},
                             TPublishedCase{&TMenuItem::StaticClassInfo, "GroupIndex", tkInteger},
                             TPublishedCase{&TMenuItem::StaticClassInfo, "Left", Absent},
                             // What the protector writes on the editor dialog's controls.
                             TPublishedCase{&TPanel::StaticClassInfo, "Visible", tkEnumeration},
                             TPublishedCase{&TPanel::StaticClassInfo, "Enabled", tkEnumeration},
                             TPublishedCase{&TLabel::StaticClassInfo, "Visible", tkEnumeration},
                             TPublishedCase{&TStaticText::StaticClassInfo, "Caption", tkString},
                             TPublishedCase{&TComboBox::StaticClassInfo, "Visible", tkEnumeration},
                             TPublishedCase{&TTabSheet::StaticClassInfo, "Caption", tkString},
                             TPublishedCase{&TPageControl::StaticClassInfo, "ActivePage", tkClass},
                             TPublishedCase{&TBevel::StaticClassInfo, "Shape", tkEnumeration},
                             // The tray icon's settings.
                             TPublishedCase{&TCoolTrayIcon::StaticClassInfo, "PopupMenu", tkClass},
                             TPublishedCase{&TCoolTrayIcon::StaticClassInfo, "StartMinimized", tkEnumeration},
                             TPublishedCase{&TCoolTrayIcon::StaticClassInfo, "MinimizeToTray", tkEnumeration},
                             TPublishedCase{&TCoolTrayIcon::StaticClassInfo, "CycleInterval", tkInteger},
                             TPublishedCase{&TCoolTrayIcon::StaticClassInfo, "OnClick", tkMethod}));

// The table can say no more than tkClass for Lines and Items; this test adds which class the
// property holds.
TEST(Published, StringListPropertiesHoldStringLists) {
    // The list compiles because both pairs deduce to the same type: the two accessors have one
    // signature, and the names decay to const char*. An entry of another shape would need the type
    // written out.
    for (auto [cls, name] :
         {std::pair{&TMemo::StaticClassInfo, "Lines"}, std::pair{&TComboBox::StaticClassInfo, "Items"}}) {
        const TPropInfo* prop = GetPropInfo(cls(), name);
        ASSERT_NE(prop, nullptr);
        // Compares addresses of class infos, so the class has to be TStrings itself. A property
        // declared with the descendant TStringList would fail, although it could hold the same
        // lines.
        EXPECT_EQ(prop->ClassType(), &TStrings::StaticClassInfo()) << name;
    }
}

TEST(Published, LookupIgnoresCase) {
    // Both spellings must lead to the same record, not just to similar ones. Two null results
    // would compare equal too; that the property is there at all is shown by the TMemo row for
    // ReadOnly in the table.
    EXPECT_EQ(GetPropInfo(TMemo::StaticClassInfo(), "readonly"),
              GetPropInfo(TMemo::StaticClassInfo(), "ReadOnly"));
    // Tries the other direction, capitals for a name declared in mixed case, on a different class.
    EXPECT_NE(GetPropInfo(TForm::StaticClassInfo(), "CAPTION"), nullptr);
}

// The class names from the class itself up to TObject.
std::vector<std::string> Chain(const TClassInfo& cls) {
    std::vector<std::string> names;
    // The class itself goes in first and the walk ends at the class without a parent, so the
    // result has at least one name and the call to back() in the test below is valid.
    for (const TClassInfo* c = &cls; c; c = c->Parent()) names.push_back(c->Name());
    return names;
}

// A row for the chain test. The list may skip levels, and in the table below it begins with the
// class's own name, so that the name is checked along with the ancestors.
struct TChainCase {
    TClassInfoFn Class;
    std::vector<std::string> Ancestors; // in order, each somewhere above the one before
};

void PrintTo(const TChainCase& c, std::ostream* os) { *os << c.Class().Name(); }

class ClassChain : public testing::TestWithParam<TChainCase> {};

// Walks the chain once from the class upwards, carrying the position of the last match, so the
// names are checked for their order as well as for being there.
TEST_P(ClassChain, LeadsThroughTheNamedAncestorsToTObject) {
    std::vector<std::string> chain = Chain(GetParam().Class());
    // Since the root is checked here for each class, a row need not end in TObject; only the row
    // for TForm spells it out.
    ASSERT_EQ(chain.back(), "TObject");
    auto at = chain.begin();
    for (const std::string& name : GetParam().Ancestors) {
        // The search resumes at the previous match and never goes back. With TWinControl listed
        // before TControl, the second name is found further on; listed the other way round, the
        // search for TWinControl would start at TControl and run off the end.
        at = std::find(at, chain.end(), name);
        // Stops at the first missing name, because a search that starts from end() would fail for
        // the names after it as well and bury the real cause.
        ASSERT_NE(at, chain.end()) << name << " is not above where expected in "
                                   << testing::PrintToString(chain);
    }
}

// A row names only what must be above the class, so a new level between two listed classes leaves
// it passing, while renaming or reordering a listed class does not. That matters because the
// property rules match on these names. A row cannot say that a class is missing from the chain;
// the next test does that for three classes.
INSTANTIATE_TEST_SUITE_P(
    Classes, ClassChain,
    testing::Values(TChainCase{&TForm::StaticClassInfo,
                               {"TForm", "TCustomForm", "TWinControl", "TControl", "TComponent",
                                "TPersistent", "TObject"}},
                    TChainCase{&TMemo::StaticClassInfo,
                               {"TMemo", "TWinControl", "TControl", "TComponent", "TPersistent"}},
                    TChainCase{&TComboBox::StaticClassInfo,
                               {"TComboBox", "TWinControl", "TControl", "TComponent"}},
                    TChainCase{&TButton::StaticClassInfo, {"TButton", "TWinControl", "TControl"}},
                    TChainCase{&TPanel::StaticClassInfo, {"TPanel", "TWinControl", "TControl"}},
                    TChainCase{&TStaticText::StaticClassInfo, {"TStaticText", "TWinControl", "TControl"}},
                    TChainCase{&TPageControl::StaticClassInfo, {"TPageControl", "TWinControl"}},
                    TChainCase{&TTabSheet::StaticClassInfo, {"TTabSheet", "TWinControl"}},
                    TChainCase{&TSplitter::StaticClassInfo, {"TSplitter", "TControl", "TComponent"}},
                    TChainCase{&TImage::StaticClassInfo, {"TImage", "TControl"}},
                    TChainCase{&TLabel::StaticClassInfo, {"TLabel", "TControl"}},
                    TChainCase{&TBevel::StaticClassInfo, {"TBevel", "TControl"}},
                    TChainCase{&TMenuItem::StaticClassInfo, {"TMenuItem", "TComponent", "TPersistent"}},
                    TChainCase{&TPopupMenu::StaticClassInfo, {"TPopupMenu", "TMenu", "TComponent"}},
                    TChainCase{&TCoolTrayIcon::StaticClassInfo, {"TCoolTrayIcon", "TComponent"}},
                    TChainCase{&TStringList::StaticClassInfo, {"TStringList", "TStrings", "TPersistent"}},
                    TChainCase{&TCollection::StaticClassInfo, {"TCollection", "TPersistent"}},
                    TChainCase{&TFont::StaticClassInfo, {"TFont", "TPersistent"}}));

// The negative side of the table above: a name wrongly present in a chain would go unnoticed
// there, so these pairs are asked directly through InheritsFrom.
TEST(ClassChain, ASplitterAndAnImageAreNoWindowedControls) {
    EXPECT_FALSE(TSplitter::StaticClassInfo().InheritsFrom(TWinControl::StaticClassInfo()));
    EXPECT_FALSE(TImage::StaticClassInfo().InheritsFrom(TWinControl::StaticClassInfo()));
    // A menu item is no control of either sort, which agrees with the table's row that gives it no
    // Left.
    EXPECT_FALSE(TMenuItem::StaticClassInfo().InheritsFrom(TControl::StaticClassInfo()));
}

} // namespace
} // namespace halvix
