// The rule list: names lists per class (inheritance, removal, blanks, empty items, case),
// and the two list routines.
#include "persistor/Persistor.h"

#include "platform/core/StringList.h"
#include "platform/forms/Button.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/Memo.h"
#include "tests/persistor/SampleForm.h"

#include <gtest/gtest.h>

namespace halvix {
namespace {

struct TNamesCase {
    std::string Rules; // lines separated by "|"
    const TClassInfo& (*Class)();
    std::string Expected;
};

// Builds a persistor on a throwaway form and asks it for the names chosen for cls. The form owns
// the persistor and frees it, so there is no delete here. Since "|" becomes a line break, a rule
// in a case cannot contain one.
std::string NamesFor(const std::string& rules, const TClassInfo& cls) {
    TForm form(nullptr);
    auto* persistor = new TPersistor(&form);
    std::string text = rules;
    for (char& c : text)
        if (c == '|') c = '\n';
    persistor->WhichProperties()->SetText(text);
    std::string names;
    persistor->GetPropertyNames(cls, names);
    return names;
}

const std::string Launcher =
    "TObject=Text|TMemo=Lines|TComboBox=Items,-Text|TStrings=Text|TForm=Left,Top,Width,Height";

// Rules are gathered from the root class down to the class asked for. For TComboBox, "Text" comes
// from TObject, then its own rule adds Items and takes Text away, leaving "Items". Nothing removes
// duplicates: a TStringList gets Text from TObject and again from TStrings.
TEST(PropertyRulesTest, NamesListPerClass) {
    // An empty item ends its rule, the first of two rules for a class wins, and a line without an
    // equals sign is no rule. Class names match in any case, but names to remove match exactly and
    // as plain text: -Height also cuts the end of ClientHeight and leaves "Client". In the last
    // case only the first hundred characters of the name to remove count, so the "y" stays.
    const TNamesCase cases[] = {
        {Launcher, &TComboBox::StaticClassInfo, "Items"},
        {Launcher, &TMemo::StaticClassInfo, "Text,Lines"},
        {Launcher, &test::TfrmProperties::StaticClassInfo, "Text,Left,Top,Width,Height"},
        {Launcher, &TStringList::StaticClassInfo, "Text,Text"},
        {Launcher, &TButton::StaticClassInfo, "Text"},
        {"TComponent=Left,Top,Width,Height", &TButton::StaticClassInfo, "Left,Top,Width,Height"},
        {"TComponent=Left,Top,Width,Height", &TStringList::StaticClassInfo, ""},
        {"TPanel=Caption", &TForm::StaticClassInfo, ""},
        {"TForm=Left,,Top", &TForm::StaticClassInfo, "Left"},
        {"TForm=,Left", &TForm::StaticClassInfo, ""},
        {"TForm=Left, Top", &TForm::StaticClassInfo, "Left,Top"},
        {"TForm=Left ,Top", &TForm::StaticClassInfo, "Left ,Top"},
        {"TForm =Left", &TForm::StaticClassInfo, ""},
        {"TForm=Height,ClientHeight,-Height", &TForm::StaticClassInfo, "Client"},
        {"TObject=Text|TMemo=-text", &TMemo::StaticClassInfo, "Text"},
        {"TObject=Text|TMemo=-Text,MaxLength", &TMemo::StaticClassInfo, "MaxLength"},
        {"TForm=Left|TForm=Top", &TForm::StaticClassInfo, "Left"},
        {"tform=Left", &TForm::StaticClassInfo, "Left"},
        {"TForm|TForm=Top", &TForm::StaticClassInfo, "Top"},
        {"TObject=Left,Left", &TForm::StaticClassInfo, "Left,Left"},
        {"TObject=A,B|TControl=-A|TForm=C", &TForm::StaticClassInfo, "B,C"},
        {"TObject=" + std::string(100, 'x') + "y|TForm=-" + std::string(100, 'x') + "z",
         &TForm::StaticClassInfo, "y"},
    };
    for (const TNamesCase& c : cases)
        EXPECT_EQ(NamesFor(c.Rules, c.Class()), c.Expected) << c.Rules << " for " << c.Class().Name();
}

// Each call cuts one item and its comma off the text, dropping blanks before the item but not
// after it. For "Left,,Top" the second call meets the empty item, returns false and leaves "Top"
// unread.
TEST(PropertyRulesTest, NextListItemTakesItemsUntilAnEmptyOne) {
    struct TCase {
        std::string Text;
        std::vector<std::string> Items; // taken in turn
        std::string Rest;               // the text after the last call, which returned false
    } cases[] = {
        {"Left,Top", {"Left", "Top"}, ""},
        {"  Left,  Top ", {"Left", "Top "}, ""},
        {"Left,,Top", {"Left"}, "Top"},
        {",Left", {}, "Left"},
        {"", {}, ""},
        {"   ", {}, ""},
        {"-Text,Items,", {"-Text", "Items"}, ""},
    };
    for (TCase& c : cases) {
        // The call changes both arguments, so the text is a copy; the final call also empties the
        // item.
        std::string text = c.Text, item;
        std::vector<std::string> taken;
        while (NextListItem(text, item)) taken.push_back(item);
        EXPECT_EQ(taken, c.Items) << c.Text;
        EXPECT_EQ(item, "") << c.Text;
        EXPECT_EQ(text, c.Rest) << c.Text;
    }
}

// Cuts each occurrence of the name, then turns double commas into one: "Left,Top,Width" without
// Top is first "Left,,Width", then "Left,Width". The mending is a single pass and runs even when
// nothing was cut, so "Left,,,Top" keeps two commas. A comma left at the front stays.
TEST(PropertyRulesTest, RemoveListItemCutsTheNameThenMendsDoubleCommas) {
    struct TCase {
        std::string List, Name, Expected;
    } cases[] = {
        {"Text,Items", "Text", ",Items"},
        {"Height,ClientHeight", "Height", ",Client"},
        {"Left,Top,Width", "Top", "Left,Width"},
        {"Left,Top", "top", "Left,Top"},
        {"Left,Top", "Width", "Left,Top"},
        {"Left,,,Top", "Width", "Left,,Top"},
        {"Text,Text", "Text", ","},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(RemoveListItem(c.List, c.Name), c.Expected) << c.List << " - " << c.Name;
}

} // namespace
} // namespace halvix
