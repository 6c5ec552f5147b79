// Class information and property access: lookup, sorting, kinds, checked casts, events.
#include <gtest/gtest.h>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/PropAccess.h"
#include "platform/core/StringList.h"

namespace halvix {
namespace {

// The order matters: the ordinals 0, 1 and 2 are the values SetOrdProp takes, and in a set they
// are the bit positions, with the values 1, 2 and 4. The name lists in the published section
// follow the same order.
enum TShade { shLight, shDark, shNone };
using TShades = TSet<TShade>;
using TKeyEvent = std::function<void(TObject* sender, char& key)>;

// A component with one property of every kind, and two handlers to bind.
class TSample : public TComponent {
public:
    static const TClassInfo& StaticClassInfo();
    // Virtual, so that a TObject pointer to a sample still reports TSample; the checked casts
    // below work on such a pointer.
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    explicit TSample(TComponent* aOwner) : TComponent(aOwner) { FLines.SetText("x\r\ny"); }

    int32_t Width() const { return FWidth; }
    void SetWidth(int32_t v) { FWidth = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    TShade Shade() const { return FShade; }
    void SetShade(TShade v) { FShade = v; }
    TShades Shades() const { return FShades; }
    void SetShades(TShades v) { FShades = v; }
    double Ratio() const { return FRatio; }
    void SetRatio(double v) { FRatio = v; }
    std::string Caption() const { return FCaption; }
    void SetCaption(const std::string& v) { FCaption = v; }
    // The getter is const but hands out a list that can be changed, hence the cast. The list is a
    // member of the component, so a caller must not delete it.
    TStrings* Lines() const { return const_cast<TStringList*>(&FLines); }
    // Copies the lines into the component's own list; the caller keeps the list it passed.
    void SetLines(TStrings* v) { FLines.Assign(v); }
    TComponent* Buddy() const { return FBuddy; }
    // Stores the pointer only, unlike SetLines. The buddy belongs to someone else and has to live
    // as long as it is used.
    void SetBuddy(TComponent* v) { FBuddy = v; }

    void Clicked(TObject*) { ++Clicks; }
    // Changes the key through the reference, which lets a test see that the event passed the
    // caller's own variable and not a copy.
    void KeyPressed(TObject*, char& key) { key = 'X'; }

    // The events are public fields without getter or setter, and are published by pointer to the
    // field.
    TNotifyEvent OnClick;
    TKeyEvent OnKey;
    int Clicks = 0;

private:
    int32_t FWidth = 0;
    bool FVisible = false;
    TShade FShade = shLight;
    TShades FShades;
    double FRatio = 0;
    std::string FCaption;
    TStringList FLines;
    TComponent* FBuddy = nullptr;
};

// clang-format off
HALVIX_PUBLISHED(TSample, TComponent,
    Property("Width", &TSample::Width, &TSample::SetWidth),
    Property("Visible", &TSample::Visible, &TSample::SetVisible),
    Property("Shade", &TSample::Shade, &TSample::SetShade, {"shLight", "shDark", "shNone"}),
    Property("Shades", &TSample::Shades, &TSample::SetShades, {"shLight", "shDark", "shNone"}),
    Property("Ratio", &TSample::Ratio, &TSample::SetRatio),
    Property("Caption", &TSample::Caption, &TSample::SetCaption),
    Property("Lines", &TSample::Lines, &TSample::SetLines),
    Property("Buddy", &TSample::Buddy, &TSample::SetBuddy),
    Property("OnClick", &TSample::OnClick),
    Property("OnKey", &TSample::OnKey),
    OtherProperty("PasswordChar"),
    Method("Clicked", &TSample::Clicked),
    Method("KeyPressed", &TSample::KeyPressed));
// clang-format on

TEST(ClassInfo, ChainAndRegistry) {
    TSample s(nullptr);
    EXPECT_EQ(s.ClassName(), "TSample");
    std::string chain;
    // The walk goes from the class up to the root, TObject, whose Parent is null and ends the
    // loop.
    for (const TClassInfo* c = &s.ClassInfo(); c; c = c->Parent()) chain += c->Name() + " ";
    EXPECT_EQ(chain, "TSample TComponent TPersistent TObject ");
    EXPECT_TRUE(s.Is<TComponent>());
    EXPECT_FALSE(s.Is<TStrings>());
    // GetClass finds classes by name only once they are registered. The lookup ignores case.
    RegisterClasses({&TSample::StaticClassInfo});
    EXPECT_EQ(GetClass("tsample"), &TSample::StaticClassInfo());
    EXPECT_EQ(GetClass("TNoSuchClass"), nullptr);
    // For an unknown name FindClass raises an error where GetClass returns null.
    EXPECT_THROW(FindClass("TNoSuchClass"), EClassNotFound);
}

TEST(ClassInfo, CheckedCast) {
    TSample s(nullptr);
    TObject* o = &s;
    EXPECT_EQ(As<TComponent>(o), &s);
    // A null pointer passes through the cast without an error. It needs a static type here because
    // nullptr alone names no class to cast from.
    EXPECT_EQ(As<TStrings>(static_cast<TObject*>(nullptr)), nullptr);
    try {
        As<TStrings>(o);
        FAIL();
    } catch (const EInvalidCast& e) {
        EXPECT_STREQ(e.what(), "Invalid class typecast");
    }
}

TEST(PropAccess, LookupIgnoresCaseAndFindsAncestors) {
    const TClassInfo& c = TSample::StaticClassInfo();
    EXPECT_EQ(GetPropInfo(c, "width")->Name, "Width");
    // Tag is not in the list of TSample; the lookup goes on to its ancestors.
    EXPECT_EQ(GetPropInfo(c, "TAG")->Name, "Tag");
    EXPECT_EQ(GetPropInfo(c, "Text"), nullptr);
    // TStringList has a Text method, but it is not published, so it cannot be found by name.
    EXPECT_EQ(GetPropInfo(TStringList::StaticClassInfo(), "Text"), nullptr);
    std::string names;
    // The list is sorted by name, not in the order of declaration, and includes the inherited Name
    // and Tag.
    for (const TPropInfo* p : GetPropList(c)) names += p->Name + ",";
    EXPECT_EQ(names,
              "Buddy,Caption,Lines,Name,OnClick,OnKey,PasswordChar,Ratio,Shade,Shades,Tag,Visible,Width,");
}

TEST(PropAccess, KindsFollowTheCppTypes) {
    const TClassInfo& c = TSample::StaticClassInfo();
    struct Case {
        const char* Name;
        TTypeKind Kind;
    };
    // The first entry names its type so that the compiler can deduce the type of the whole list;
    // the others then need only braces.
    for (Case k : {Case{"Width", tkInteger},
                   {"Visible", tkEnumeration},
                   {"Shade", tkEnumeration},
                   {"Shades", tkSet},
                   {"Ratio", tkFloat},
                   {"Caption", tkString},
                   {"Lines", tkClass},
                   {"Buddy", tkClass},
                   {"OnClick", tkMethod},
                   {"PasswordChar", tkOther},
                   {"Tag", tkInteger}})
        EXPECT_EQ(GetPropInfo(c, k.Name)->Kind, k.Kind) << k.Name;
    // The class comes from the declared type of the getter, TStrings, and not from the TStringList
    // behind it.
    EXPECT_EQ(GetPropInfo(c, "Lines")->ClassType(), &TStrings::StaticClassInfo());
    EXPECT_EQ(GetPropInfo(c, "Visible")->EnumNames, (std::vector<std::string>{"False", "True"}));
}

TEST(PropAccess, ReadAndWriteByKind) {
    TSample s(nullptr);
    SetOrdProp(&s, "width", 42);
    SetOrdProp(&s, "Visible", 1);
    SetOrdProp(&s, "Shade", 2);
    // 5 is binary 101: bit 0 for shLight and bit 2 for shNone.
    SetOrdProp(&s, "Shades", 5);
    SetFloatProp(&s, "Ratio", 1.5);
    SetStrProp(&s, "Caption", "hi");
    // A property published with OtherProperty has no accessors. Writing it is accepted without
    // effect, and reading it below gives an empty text.
    SetStrProp(&s, "PasswordChar", "*");
    EXPECT_EQ(s.Width(), 42);
    EXPECT_TRUE(s.Visible());
    EXPECT_EQ(s.Shade(), shNone);
    EXPECT_EQ(s.Shades(), (TShades{shLight, shNone}));
    EXPECT_EQ(GetOrdProp(&s, "Shades"), 5);
    EXPECT_EQ(GetFloatProp(&s, "Ratio"), 1.5);
    EXPECT_EQ(GetStrProp(&s, "caption"), "hi");
    EXPECT_EQ(GetStrProp(&s, "PasswordChar"), "");
    // Values outside the declared names are refused: 3 is past the last shade, 2, and 8 further
    // down would set bit 3, which no shade has.
    EXPECT_THROW(SetOrdProp(&s, "Shade", 3), EPropertyError);
    EXPECT_THROW(SetOrdProp(&s, "Visible", 2), EPropertyError);
    EXPECT_THROW(SetOrdProp(&s, "Shades", 8), EPropertyError);
    // There is no conversion between kinds: text for an integer property is an error even when it
    // spells a number.
    EXPECT_THROW(SetStrProp(&s, "Width", "1"), EPropertyError);
    EXPECT_THROW(GetOrdProp(&s, "Nope"), EPropertyError);
}

TEST(PropAccess, ObjectPropertiesCopyListsAndStoreReferences) {
    TSample s(nullptr), other(nullptr);
    TStringList given;
    given.SetText("a=1\nb");
    SetObjectProp(&s, "Lines", &given);
    // A bare line feed is accepted as a line end on input, but Text writes a carriage return and
    // line feed after every line, the last included.
    EXPECT_EQ(s.Lines()->Text(), "a=1\r\nb\r\n");
    EXPECT_NE(GetObjectProp(&s, "Lines"), &given);
    SetObjectProp(&s, "Buddy", &other);
    EXPECT_EQ(s.Buddy(), &other);
    // The class of the object is checked before the setter gets it: a TSample is not a TStrings.
    EXPECT_THROW(SetObjectProp(&s, "Lines", &other), EInvalidCast);
}

TEST(PropAccess, EventsBindToPublishedMethodsByName) {
    TSample s(nullptr), target(nullptr);
    // The event belongs to s but the method runs on target, so the click is counted there. The
    // method name ignores case too.
    BindMethodProp(&s, GetPropInfo(&s, "OnClick"), &target, "clicked");
    s.OnClick(&s);
    EXPECT_EQ(target.Clicks, 1);
    BindMethodProp(&s, GetPropInfo(&s, "OnKey"), &target, "KeyPressed");
    char key = 'a';
    s.OnKey(&s, key);
    EXPECT_EQ(key, 'X');
    // KeyPressed is published, but its parameters do not fit OnClick. The mismatch is found when
    // binding, not at the first call, and so is a name that does not exist.
    EXPECT_THROW(BindMethodProp(&s, GetPropInfo(&s, "OnClick"), &target, "KeyPressed"), EPropertyError);
    EXPECT_THROW(BindMethodProp(&s, GetPropInfo(&s, "OnClick"), &target, "Missing"), EPropertyError);
}

} // namespace
} // namespace halvix
