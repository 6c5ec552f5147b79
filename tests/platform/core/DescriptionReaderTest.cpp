// The form description reader: creation and loading order, values of every kind,
// references and events, unique root names, and malformed descriptions.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Collection.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentDump.h"
#include "platform/core/CoreClasses.h"
#include "platform/core/DescribedClasses.h"
#include "platform/core/DescriptionReader.h"
#include "platform/core/StringList.h"

namespace halvix {
namespace {

// Reads textual form descriptions into recorder components and checks the order of events, the
// resulting values and the errors. The recorders append to this one list when their Mark is
// written, when they get a parent and when they are loaded, so its order shows the order in which
// the reader works. The fixture registers the classes and empties the list before a test, because
// the reader creates child components by class name. A root reads its description in its own
// constructor or is handed to the reader afterwards, which lets a test inspect it after a failure.
std::vector<std::string> Log;

// The name lists given to the Style and Styles properties below follow this order, so a new value
// has to be added at the same place in each.
enum TStyle { stPlain, stBold, stItalic };
using TStyles = TSet<TStyle>;
using TKeyEvent = std::function<void(TObject* sender, char& key)>;

class TFontish : public TPersistent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    std::string Name() const { return FName; }
    void SetName(const std::string& v) { FName = v; }
    int32_t size() const { return FSize; }
    void SetSize(int32_t v) { FSize = v; }

private:
    std::string FName = "System";
    int32_t FSize = 8;
};
// clang-format off
HALVIX_PUBLISHED(TFontish, TPersistent,
    Property("Name", &TFontish::Name, &TFontish::SetName),
    Property("Size", &TFontish::size, &TFontish::SetSize));
// clang-format on

class TItem : public TCollectionItem {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    using TCollectionItem::TCollectionItem;
    std::string Text() const { return FText; }
    void SetText(const std::string& v) { FText = v; }

private:
    std::string FText;
};
HALVIX_PUBLISHED(TItem, TCollectionItem, Property("Text", &TItem::Text, &TItem::SetText));

// A component that logs what it sees: the components its owner holds when its Mark is
// written, whether it is loading then, its parent, and its loaded notification.
class TRecorder : public TComponent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    // The collection is told its item class here; this is why an unknown property inside an item
    // is reported against TItem.
    explicit TRecorder(TComponent* aOwner) : TComponent(aOwner), FColumns(TItem::StaticClassInfo()) {}

    int32_t Mark() const { return FMark; }
    // Logs the names of the components present in the owner at this moment, or in the recorder
    // itself when it has no owner, as a root has. A component described later is therefore absent
    // from the entry, which makes creation order visible.
    void SetMark(int32_t v) {
        FMark = v;
        std::string seen;
        const TComponent* scope = Owner() ? Owner() : this;
        for (int i = 0; i < scope->ComponentCount(); ++i) seen += " " + scope->Components(i)->Name();
        Log.push_back(Name() + ".Mark" + (ComponentState().Contains(csLoading) ? " loading:" : ":") + seen);
    }
    std::string Caption() const { return FCaption; }
    void SetCaption(const std::string& v) { FCaption = v; }
    double Ratio() const { return FRatio; }
    void SetRatio(double v) { FRatio = v; }
    bool Active() const { return FActive; }
    void SetActive(bool v) { FActive = v; }
    TStyle Style() const { return FStyle; }
    void SetStyle(TStyle v) { FStyle = v; }
    TStyles Styles() const { return FStyles; }
    void SetStyles(TStyles v) { FStyles = v; }
    // Hands out the recorder's own list, so that a dotted entry such as Lines.Strings can fill it
    // in place. The cast is needed because the getter is const. Font and Columns work the same
    // way.
    TStrings* Lines() const { return const_cast<TStringList*>(&FLines); }
    void SetLines(TStrings* v) { FLines.Assign(v); }
    TFontish* Font() const { return const_cast<TFontish*>(&FFont); }
    // Copies the values and leaves the pointer with the caller; the recorder's own font object
    // stays the same.
    void SetFont(TFontish* v) { FFont.SetName(v->Name()), FFont.SetSize(v->size()); }
    TComponent* Buddy() const { return FBuddy; }
    void SetBuddy(TComponent* v) { FBuddy = v; }
    // Published without a setter: a description fills the existing collection instead of replacing
    // it.
    TCollection* Columns() const { return const_cast<TCollection*>(&FColumns); }

    // Needs a parent, since its name is read without a check for null. The parent is the enclosing
    // object in the description, which can differ from the owner.
    void SetParentComponent(TComponent* value) override { Log.push_back(Name() + " in " + value->Name()); }
    void Loaded() override {
        TComponent::Loaded();
        Log.push_back("loaded " + Name());
        // Thrown after the entry is logged, so the log still shows which component failed.
        if (FailOnLoaded) throw Exception("loaded failed");
    }

    TNotifyEvent OnCreate;
    TKeyEvent OnKey;
    bool FailOnLoaded = false;

private:
    int32_t FMark = 0;
    std::string FCaption;
    double FRatio = 0;
    bool FActive = false;
    TStyle FStyle = stPlain;
    TStyles FStyles;
    TStringList FLines;
    TFontish FFont;
    TComponent* FBuddy = nullptr;
    TCollection FColumns;
};
// clang-format off
HALVIX_PUBLISHED(TRecorder, TComponent,
    Property("Mark", &TRecorder::Mark, &TRecorder::SetMark),
    Property("Caption", &TRecorder::Caption, &TRecorder::SetCaption),
    Property("Ratio", &TRecorder::Ratio, &TRecorder::SetRatio),
    Property("Active", &TRecorder::Active, &TRecorder::SetActive),
    Property("Style", &TRecorder::Style, &TRecorder::SetStyle, {"stPlain", "stBold", "stItalic"}),
    Property("Styles", &TRecorder::Styles, &TRecorder::SetStyles, {"stPlain", "stBold", "stItalic"}),
    Property("Lines", &TRecorder::Lines, &TRecorder::SetLines),
    Property("Font", &TRecorder::Font, &TRecorder::SetFont),
    Property("Buddy", &TRecorder::Buddy, &TRecorder::SetBuddy),
    Property("Columns", &TRecorder::Columns),
    Property("OnCreate", &TRecorder::OnCreate),
    Property("OnKey", &TRecorder::OnKey),
    OtherProperty("PasswordChar"));
// clang-format on

// A root like a form: it reads its description, then runs its creation handler.
class TfrmProbe : public TRecorder {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    // Without a description this is an empty root and no handler runs. With one, OnCreate is
    // called only after the reader has returned, so the handler finds children and properties
    // complete. If reading throws, the constructor fails and no object is left to inspect, so the
    // error tests build an empty root first.
    explicit TfrmProbe(TComponent* aOwner, std::string_view description = {}) : TRecorder(aOwner) {
        if (description.empty()) return;
        ReadComponentDescription(*this, description);
        if (OnCreate) OnCreate(this);
    }
    void FormCreate(TObject*) { Log.push_back("create " + Name()); }
    // The key comes by reference, so a caller of the event sees the change.
    void FormKey(TObject*, char& key) { key = '!'; }
    // Filled through the Field entry when a component named recOne is read, and null otherwise.
    TRecorder* recOne = nullptr;
};
// clang-format off
HALVIX_PUBLISHED(TfrmProbe, TRecorder,
    Method("FormCreate", &TfrmProbe::FormCreate),
    Method("FormKey", &TfrmProbe::FormKey),
    Field("recOne", &TfrmProbe::recOne));
// clang-format on

// A recorder that no registration call lists.
class TUnlisted : public TRecorder {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    using TRecorder::TRecorder;
};
HALVIX_PUBLISHED(TUnlisted, TRecorder);

class DescriptionReader : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration runs again before each test of this fixture, which is harmless because
        // registering the same class a second time changes nothing. TUnlisted is left out on
        // purpose, for the test that needs it unregistered.
        RegisterCoreClasses();
        RegisterClasses({
            &TFontish::StaticClassInfo,
            &TItem::StaticClassInfo,
            &TRecorder::StaticClassInfo,
            &TfrmProbe::StaticClassInfo,
        });
        Log.clear();
    }
};

TEST_F(DescriptionReader, CreatesInOrderThenLoadsThenRunsTheCreationHandler) {
    // Caption stands after the child objects to show that a property is accepted there too.
    TfrmProbe form(nullptr, R"(
object frmOrder: TfrmProbe
  OnCreate = FormCreate
  Mark = 1
  object recOne: TRecorder
    Mark = 2
    object recInner: TRecorder
      Mark = 3
    end
  end
  object recTwo: TRecorder
    Mark = 4
  end
  Caption = 'after the children'
end)");
    // A child gets its parent before its properties, so "recOne in frmOrder" precedes its Mark.
    // The components listed grow from none to three, in the order of the text. Loaded
    // notifications wait until the whole description is read and then run from the root onwards in
    // creation order; the creation handler comes last.
    const std::vector<std::string> expected = {
        "frmOrder.Mark loading:",
        "recOne in frmOrder",
        "recOne.Mark loading: recOne",
        "recInner in recOne",
        "recInner.Mark loading: recOne recInner",
        "recTwo in frmOrder",
        "recTwo.Mark loading: recOne recInner recTwo",
        "loaded frmOrder",
        "loaded recOne",
        "loaded recInner",
        "loaded recTwo",
        "create frmOrder",
    };
    EXPECT_EQ(Log, expected);
    // The field of that name holds the very component the reader created first.
    EXPECT_EQ(form.recOne, form.Components(0));
    EXPECT_EQ(form.Caption(), "after the children");
    for (int i = 0; i < form.ComponentCount(); ++i) {
        // recInner is nested in recOne, yet its owner is the root: nesting sets the parent, not
        // the owner.
        EXPECT_EQ(form.Components(i)->Owner(), &form);
        EXPECT_FALSE(form.Components(i)->ComponentState().Contains(csLoading));
    }
    EXPECT_FALSE(form.ComponentState().Contains(csLoading));
}

TEST_F(DescriptionReader, WritesEveryKindOfValue) {
    // Covers what the reader has to convert: a doubled quote, character codes and a string
    // continued with a plus sign; an exponent (-1.5e2 is -150); an enumeration name in other case;
    // a hexadecimal integer ($FF00 is 65280); sub-properties reached by a dot; a string list; a
    // collection whose second item sets nothing. Buddy refers forward from the root and back from
    // the child, so references can only be settled once the components exist.
    TfrmProbe form(nullptr, R"(
object frmValues: TfrmProbe
  Caption = 'it''s'#13#10'two' +
    ' lines'
  Ratio = -1.5e2
  Active = True
  Style = STBOLD
  Styles = [stPlain, stItalic]
  Font.Name = 'MS Sans Serif'
  Font.Size = -11
  Lines.Strings = (
    'DejaNews=http://x/?q=xxyyzz'
    'b')
  Tag = $FF00
  OnKey = FormKey
  Buddy = recLater   // a reference to a component described further down
  Columns = <
    item
      Text = 'first'
    end
    item
    end>
  object recLater: TRecorder
    Buddy = frmValues
    Ratio = 2
    Lines.Strings = ()
  end
end)");
    // The dump lists inherited properties first, then those of the recorder in published order,
    // whatever order the description used. Events appear only when assigned: OnKey shows up for
    // the root, while OnCreate, and both events of recLater, are missing. Properties that were not
    // described show the values they were constructed with, such as the font System in size 8.
    EXPECT_EQ(DumpComponent(form), R"(frmValues: TfrmProbe
  Name = 'frmValues'
  Tag = 65280
  Mark = 0
  Caption = 'it''s'#13''#10'two lines'
  Ratio = -150
  Active = True
  Style = stBold
  Styles = [stPlain,stItalic]
  Lines = ('DejaNews=http://x/?q=xxyyzz' 'b')
  Font.Name = 'MS Sans Serif'
  Font.Size = -11
  Buddy = recLater
  Columns = <
    item
      Text = 'first'
    end
    item
      Text = ''
    end
  >
  OnKey = (assigned)
  recLater: TRecorder
    Name = 'recLater'
    Tag = 0
    Mark = 0
    Caption = ''
    Ratio = 2
    Active = False
    Style = stPlain
    Styles = []
    Lines = ()
    Font.Name = 'System'
    Font.Size = 8
    Buddy = frmValues
    Columns = <
    >
)");
    char key = 'a';
    // Calling the event proves that it is bound to FormKey of this form, which the dump can't
    // show.
    form.OnKey(&form, key);
    EXPECT_EQ(key, '!');
}

TEST_F(DescriptionReader, RootNamesStayUniqueAmongLiveRoots) {
    const char* text = "object frmTwin: TfrmProbe end";
    auto first = std::make_unique<TfrmProbe>(nullptr, text);
    auto second = std::make_unique<TfrmProbe>(nullptr, text);
    // The clash is found without regard to case, and both frmTwin and frmTwin_1 are taken, so the
    // suffix becomes _2. The spelling of this description is kept.
    auto third = std::make_unique<TfrmProbe>(nullptr, "object FRMTWIN: TfrmProbe end");
    EXPECT_EQ(first->Name(), "frmTwin");
    EXPECT_EQ(second->Name(), "frmTwin_1");
    EXPECT_EQ(third->Name(), "FRMTWIN_2");
    // Destroying a root frees its name, so the next one gets frmTwin without a suffix.
    first.reset();
    TfrmProbe again(nullptr, text);
    EXPECT_EQ(again.Name(), "frmTwin");

    TRecorder application(nullptr);
    // Here the names need only be unique within the owner: frmTwin and frmTwin_1 are both held by
    // live roots without an owner, yet the owned pair can use them again.
    auto* owned = new TfrmProbe(&application, text);
    auto* ownedTwin = new TfrmProbe(&application, text);
    EXPECT_EQ(owned->Name(), "frmTwin");
    EXPECT_EQ(ownedTwin->Name(), "frmTwin_1");
}

TEST_F(DescriptionReader, MalformedDescriptionsNameTheLineAndLeaveNothingBehind) {
    struct Case {
        const char* Text;
        int Line;
        const char* Message;
    };
    const Case cases[] = {
        {"", 1, "expected 'object', found the end of the description"},
        {"object frmBad: TRecorder\nend", 1, "expected an object of class TfrmProbe, found TRecorder"},
        {"object frmBad: TfrmProbe\n  Mark = 1\n", 3,
         "expected a property, 'object' or 'end', found the end"},
        {"object frmBad: TfrmProbe\n  Nope = 1\nend", 2, "property Nope does not exist in TfrmProbe"},
        {"object frmBad: TfrmProbe\n  Mark = 'x'\nend", 2,
         "expected an integer for property Mark, found a string"},
        {"object frmBad: TfrmProbe\n  Mark = 99999999999\nend", 2, "integer '99999999999' is out of range"},
        {"object frmBad: TfrmProbe\n  Style = stUnderline\nend", 2,
         "expected one of its names for property Style"},
        {"object frmBad: TfrmProbe\n  Active = 1\nend", 2, "expected one of its names for property Active"},
        {"object frmBad: TfrmProbe\n  Styles = [stBold, stNone]\nend", 2,
         "expected a member of Styles, found stNone"},
        {"object frmBad: TfrmProbe\n  Caption = 'open\nend", 2, "unterminated string"},
        {"object frmBad: TfrmProbe\n  Caption = #300\nend", 2, "character code from 0 to 255"},
        {"object frmBad: TfrmProbe\n  OnCreate = Missing\nend", 2,
         "Method Missing does not exist in TfrmProbe"},
        {"object frmBad: TfrmProbe\n  OnCreate = FormKey\nend", 2,
         "Method FormKey does not match the event OnCreate"},
        {"object frmBad: TfrmProbe\n  object a: TRecorder\n  end\n  Buddy = nowhere\nend", 4,
         "component nowhere not found"},
        {"object frmBad: TfrmProbe\n  Font = recOne\n  object recOne: TRecorder end\nend", 2,
         "expected a TFontish for property Font, found TRecorder"},
        {"object frmBad: TfrmProbe\n  object a: TNoSuchClass\n  end\nend", 2, "class TNoSuchClass not found"},
        {"object frmBad: TfrmProbe\n  object a: TFontish\n  end\nend", 2,
         "expected a component class, found TFontish"},
        {"object frmBad: TfrmProbe\n  object a: TRecorder end\n  object A: TRecorder end\nend", 3,
         "expected a unique component name, found A"},
        {"object frmBad: TfrmProbe\n  object recOne: TComponent end\nend", 2,
         "the field recOne of TfrmProbe cannot hold a TComponent"},
        {"object frmBad: TfrmProbe\n  Mark.Size = 1\nend", 2, "expected a class-typed property before '.'"},
        {"object frmBad: TfrmProbe\n  Lines.Strings = ('a' 1)\nend", 2, "expected a string in the list"},
        {"object frmBad: TfrmProbe\n  PasswordChar = '*'\nend", 2, "cannot be set from a description"},
        {"object frmBad: TfrmProbe\n  Columns = < item Nope = 1 end >\nend", 2,
         "property Nope does not exist in TItem"},
        {"object frmBad: TfrmProbe\nend\nend", 3, "expected the end of the description"},
        {"object frmBad: TfrmProbe\n  Mark = 1 ;\nend", 2, "unexpected character ';'"},
    };
    for (const Case& c : cases) {
        Log.clear();
        // A fresh root for each case keeps leftovers of one failure from hiding in the next, and
        // it outlives the exception so that it can be examined below.
        TfrmProbe form(nullptr);
        try {
            ReadComponentDescription(form, c.Text);
            ADD_FAILURE() << "no error for: " << c.Text;
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Line(), c.Line) << c.Text;
            // The table holds only a part of the message, so a substring is enough.
            EXPECT_NE(e.Message().find(c.Message), std::string::npos) << e.Message();
            // Searching backwards from position 0 can match only at the start, so this demands the
            // line prefix exactly there.
            EXPECT_EQ(e.Message().rfind("Line " + std::to_string(c.Line) + ": ", 0), 0u) << e.Message();
        }
        // Several cases fail after children were created, so these checks show that the reader
        // destroys them, ends the loading state and leaves the field null.
        EXPECT_EQ(form.ComponentCount(), 0) << c.Text;
        EXPECT_FALSE(form.ComponentState().Contains(csLoading)) << c.Text;
        EXPECT_EQ(form.recOne, nullptr) << c.Text;
    }
}

TEST_F(DescriptionReader, ErrorRaisedByALoadedNotificationPassesUnchanged) {
    TfrmProbe form(nullptr);
    // Set on the root only. Its notification comes first, so the failure happens before the child
    // gets one.
    form.FailOnLoaded = true;
    try {
        ReadComponentDescription(form, "object frmFail: TfrmProbe\n object r: TRecorder end\nend");
        FAIL();
    } catch (const EReadError&) {
        FAIL() << "a handler's own error must not be reworded";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "loaded failed");
    }
    // The child had been created and given its parent, and is removed again although the error
    // came from a handler and not from the text.
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_EQ(Log, (std::vector<std::string>{"r in frmFail", "loaded frmFail"}));
}

TEST_F(DescriptionReader, AClassIsCreatedOnlyOnceRegisteredThoughItsRecordExists) {
    const char* text = "object frmLate: TfrmProbe\n  object a: TUnlisted\n  end\nend";
    // Asking for the record builds it, which must not register the class.
    ASSERT_EQ(TUnlisted::StaticClassInfo().Name(), "TUnlisted");
    // The registry lasts as long as the process. If this test runs twice in one process, the class
    // is already registered the second time, and the refusal can no longer be checked.
    if (!GetClass("TUnlisted")) {
        TfrmProbe form(nullptr);
        try {
            ReadComponentDescription(form, text);
            ADD_FAILURE() << "TUnlisted was created unregistered";
        } catch (const EReadError& e) {
            EXPECT_STREQ(e.what(), "Line 2: class TUnlisted not found");
        }
        EXPECT_EQ(form.ComponentCount(), 0);
    }
    // The same text that was refused above is accepted from here on, so registration alone makes
    // the difference.
    RegisterClasses({&TUnlisted::StaticClassInfo});
    TfrmProbe form(nullptr);
    ReadComponentDescription(form, text);
    ASSERT_EQ(form.ComponentCount(), 1);
    EXPECT_EQ(form.Components(0)->ClassName(), "TUnlisted");
}

TEST(DescribedClasses, EachClassOnceInTheOrderOfItsFirstMention) {
    struct Case {
        const char* Text;
        std::vector<std::string> Names;
    };
    // Names are compared without case and the first spelling wins, so tpanel adds nothing after
    // TPanel, nor TROOT after TRoot. An object without a name of its own still counts by its
    // class, as TLabel does. The words 'object x: TFake' inside a string are text and not an
    // object.
    const Case cases[] = {
        {"object a: TRoot\nend", {"TRoot"}},
        {"object a: TRoot\n  object b: TPanel\n    object c: TButton end\n  end\n  object TLabel end\nend",
         {"TRoot", "TPanel", "TButton", "TLabel"}},
        {"object a: TRoot\n  object b: TPanel end\n  object c: tpanel end\n  object d: TROOT end\nend",
         {"TRoot", "TPanel"}},
        {"object a: TRoot\n  Items = <\n    item\n      Caption = 'object x: TFake'\n    end>\nend",
         {"TRoot"}},
    };
    for (const Case& c : cases) EXPECT_EQ(DescribedClassNames(c.Text), c.Names) << c.Text;
    // One end is missing, so the outer object is never closed.
    EXPECT_THROW(DescribedClassNames("object a: TRoot\n  object b: TPanel\nend"), EReadError);
}

TEST_F(DescriptionReader, ParsingAloneCreatesNothing) {
    // Parsing checks only the form of the text: neither the class nor the property has to exist,
    // and the name in the set is not looked up.
    EXPECT_NO_THROW(ParseComponentDescription("object a: TWhatever\n X.Y = [a]\n object TOther end\nend"));
    EXPECT_THROW(ParseComponentDescription("object a: TWhatever\n X = \nend"), EReadError);
}

} // namespace
} // namespace halvix
