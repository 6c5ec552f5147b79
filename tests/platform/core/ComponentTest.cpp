// The component model: ownership and destruction, names, free notification, owner
// fields; and the pointer list and collections.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Collection.h"
#include "platform/core/Component.h"
#include "platform/core/List.h"
#include "platform/core/PropAccess.h"

namespace halvix {
namespace {

// Checks ownership, naming and notification between components by letting probes write into a
// shared event list and comparing that list with an expected one. The fixture points Log at its
// own vector while a test runs, and the probes write through that pointer from their destructors
// and notifications. Outside the fixture Log is null and probes stay silent. The list and
// collection tests further down need no log: they compare indexes, counts and contents after
// changes.
std::vector<std::string>* Log = nullptr;

// Records its destruction and the notifications it receives.
class TProbe : public TComponent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    explicit TProbe(TComponent* aOwner, std::string label = "")
        : TComponent(aOwner), Label(std::move(label)) {}
    ~TProbe() override {
        // This body runs before the base destructor, so a probe's own entry comes ahead of those
        // of the components it owns.
        if (Log) Log->push_back("~" + Label);
    }
    void Notification(TComponent* aComponent, TOperation operation) override {
        TComponent::Notification(aComponent, operation);
        // Buddy is a plain pointer that owns nothing, so it is cleared here; otherwise it would
        // dangle once the component is gone.
        if (operation == opRemove && aComponent == Buddy) Buddy = nullptr;
        // The receiver gives its label but the other component its name, so a probe labelled
        // "owner" that loses a component named "a" logs "owner -a".
        if (Log) Log->push_back(Label + (operation == opInsert ? " +" : " -") + aComponent->Name());
    }
    std::string Label;
    TComponent* Buddy = nullptr;
};
HALVIX_PUBLISHED(TProbe, TComponent);

// An owner with a published field for a component named "btnOk".
class THolder : public TComponent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    using TComponent::TComponent;
    // Set and cleared through the Field entry below; no code of this class writes it.
    TProbe* btnOk = nullptr;
};
HALVIX_PUBLISHED(THolder, TComponent, Field("btnOk", &THolder::btnOk));

class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override { Log = &FEvents; }
    // Locals of a test body are destroyed before TearDown, so their destructors still find a live
    // vector.
    void TearDown() override { Log = nullptr; }
    std::vector<std::string> FEvents;
};

TEST_F(ComponentTest, OwnerKeepsCreationOrderAndDestroysOwnedLastFirst) {
    auto* owner = new TProbe(nullptr, "owner");
    auto* a = new TProbe(owner, "a");
    auto* b = new TProbe(owner, "b");
    new TProbe(a, "a1");
    ASSERT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->Components(0), a);
    EXPECT_EQ(owner->Components(1), b);
    EXPECT_EQ(b->ComponentIndex(), 1);
    EXPECT_EQ(a->Owner(), owner);
    EXPECT_THROW(owner->Components(2), EListError);
    // Drops the entries logged while the tree was built, so that only the destruction is compared.
    FEvents.clear();
    delete owner;
    // Owned components go in reverse order of creation, and a takes a1 down with it. No removal
    // entry appears: the probe part of an owner is already gone when its owned components are
    // destroyed, so its Notification override can't run.
    EXPECT_EQ(FEvents, (std::vector<std::string>{"~owner", "~b", "~a", "~a1"}));
}

TEST_F(ComponentTest, ComponentDestroyedFirstLeavesItsOwner) {
    TProbe owner(nullptr, "owner");
    auto* a = new TProbe(&owner, "a");
    auto* b = new TProbe(&owner, "b");
    a->SetName("a");
    delete a;
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), b);
    EXPECT_EQ(owner.FindComponent("a"), nullptr);
    EXPECT_EQ(FEvents.back(), "owner -a");
}

TEST_F(ComponentTest, FreeNotificationDropsTheReference) {
    TProbe form(nullptr, "form");
    auto* image = new TProbe(&form, "image");
    auto* menu = new TProbe(&form, "menu");
    menu->SetName("mnu");
    image->Buddy = menu;
    // Asks menu to tell image when it is destroyed; image then clears Buddy in its Notification.
    menu->FreeNotification(image);
    delete menu;
    EXPECT_EQ(image->Buddy, nullptr);
    // The referrer going first must not be notified later, nor crash the target.
    auto* other = new TProbe(&form, "other");
    auto* target = new TProbe(&form, "target");
    target->FreeNotification(other);
    delete other;
    delete target;
}

TEST_F(ComponentTest, NamesAreIdentifiersUniqueWithinTheOwnerWithoutCase) {
    TProbe owner(nullptr);
    auto* a = new TProbe(&owner);
    auto* b = new TProbe(&owner);
    a->SetName("btnExit");
    EXPECT_EQ(owner.FindComponent("BTNEXIT"), a);
    EXPECT_THROW(b->SetName("BtnExit"), EComponentError);
    for (const char* bad : {"1x", "a b", "a.b"}) EXPECT_THROW(b->SetName(bad), EComponentError) << bad;
    try {
        b->SetName("btnexit");
    } catch (const EComponentError& e) {
        // The message quotes the name as requested, btnexit, not the spelling that a holds.
        EXPECT_STREQ(e.what(), "A component named btnexit already exists");
    }
    // Both components are unnamed for a moment, so an empty name does not count as a duplicate.
    // Clearing the name of a also frees btnExit for b.
    b->SetName("");
    a->SetName("");
    b->SetName("btnExit");
    EXPECT_EQ(owner.FindComponent("btnExit"), b);
    a->SetName("BTNEXIT2");
    SetStrProp(a, "Name", "x");
    EXPECT_EQ(a->Name(), "x");
}

TEST_F(ComponentTest, OwnerFieldFollowsTheComponentOfThatName) {
    THolder holder(nullptr);
    auto* ok = new TProbe(&holder);
    ok->SetName("btnOk");
    // Taking the name fills the field; giving it up clears the field, and so does destroying the
    // component.
    EXPECT_EQ(holder.btnOk, ok);
    ok->SetName("btnOther");
    EXPECT_EQ(holder.btnOk, nullptr);
    ok->SetName("btnOk");
    delete ok;
    EXPECT_EQ(holder.btnOk, nullptr);
    // A THolder is not a TProbe, so naming it btnOk throws and the field stays null.
    auto* wrongClass = new THolder(&holder);
    EXPECT_THROW(wrongClass->SetName("btnOk"), EInvalidCast);
    EXPECT_EQ(holder.btnOk, nullptr);
}

TEST_F(ComponentTest, StateDesigningAndLoaded) {
    TProbe owner(nullptr);
    auto* child = new TProbe(&owner);
    owner.SetDesigning(true);
    EXPECT_TRUE(child->ComponentState().Contains(csDesigning));
    // With false as the second argument the change stays with the owner, so the child keeps the
    // state it got from the call before.
    owner.SetDesigning(false, false);
    EXPECT_FALSE(owner.ComponentState().Contains(csDesigning));
    EXPECT_TRUE(child->ComponentState().Contains(csDesigning));
    SetOrdProp(child, "Tag", -5);
    EXPECT_EQ(child->Tag(), -5);
}

TEST(List, PointerListSearchesFromTheStart) {
    TList list;
    int a = 0, b = 0;
    EXPECT_EQ(list.Add(&a), 0);
    list.Add(&b);
    list.Add(&a);
    EXPECT_EQ(list.IndexOf(&a), 0);
    EXPECT_EQ(list.IndexOf(nullptr), -1);
    // The list reads a, b, a here, and only the first match is removed. That leaves b, a, so a is
    // found at 1 and index 2 is out of range.
    EXPECT_EQ(list.Remove(&a), 0);
    EXPECT_EQ(list.IndexOf(&a), 1);
    EXPECT_THROW(list.Items(2), EListError);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// A long list answers through its index: every change leaves the first places right.
TEST(List, LongListFindsFirstPlacesAfterEveryChange) {
    int items[40] = {};
    TList list;
    for (int& item : items) list.Add(&item);
    // Places 0 to 39 are filled, so this second entry of items[3] lands at 40.
    list.Add(&items[3]);
    EXPECT_EQ(list.IndexOf(&items[3]), 3) << "the first of two places";
    EXPECT_EQ(list.IndexOf(&items[39]), 39);
    int other = 0;
    EXPECT_EQ(list.IndexOf(&other), -1);
    list.Add(&other);
    EXPECT_EQ(list.IndexOf(&other), 41) << "an item added after a search";
    // Everything moves down by one: items[3] is now at 2 and 39, and other at 40.
    list.Delete(0);
    EXPECT_EQ(list.IndexOf(&items[3]), 2);
    EXPECT_EQ(list.IndexOf(&items[0]), -1);
    // Everything moves up again, which puts other at both 0 and 41.
    list.Insert(0, &other);
    EXPECT_EQ(list.IndexOf(&other), 0);
    // Overwriting place 0 removes the first entry of other, so the search has to fall back to the
    // one at 41.
    list.SetItems(0, &items[0]);
    EXPECT_EQ(list.IndexOf(&items[0]), 0);
    EXPECT_EQ(list.IndexOf(&other), 41);
    EXPECT_EQ(list.Remove(&items[3]), 3);
    EXPECT_EQ(list.IndexOf(&items[3]), 39) << "the second place is the first now";
    list.Clear();
    EXPECT_EQ(list.IndexOf(&items[5]), -1);
    for (int& item : items) list.Add(&item);
    EXPECT_EQ(list.IndexOf(&items[20]), 20);
}

class TColumn : public TCollectionItem {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    using TCollectionItem::TCollectionItem;
    int32_t Width() const { return FWidth; }
    void SetWidth(int32_t v) { FWidth = v; }
    std::string Title() const { return FTitle; }
    void SetTitle(const std::string& v) { FTitle = v; }

private:
    int32_t FWidth = 0;
    std::string FTitle;
};
// clang-format off
HALVIX_PUBLISHED(TColumn, TCollectionItem,
    Property("Width", &TColumn::Width, &TColumn::SetWidth),
    Property("Title", &TColumn::Title, &TColumn::SetTitle));
// clang-format on

TEST(Collection, ItemsOfTheItemClassInOrder) {
    TCollection columns(TColumn::StaticClassInfo());
    auto* first = As<TColumn>(columns.Add());
    first->SetWidth(10);
    auto* second = As<TColumn>(columns.Add());
    second->SetTitle("b");
    auto* inserted = columns.Insert(0);
    EXPECT_EQ(columns.Count(), 3);
    EXPECT_EQ(columns.Items(0), inserted);
    EXPECT_EQ(first->Index(), 1);
    // The lookup goes by ID, not by position: second sits at index 2 since the insertion.
    EXPECT_EQ(columns.FindItemID(second->ID()), second);
    // Deleting an item directly also takes it out of its collection, leaving inserted and second.
    delete first;
    EXPECT_EQ(columns.Count(), 2);
    TCollection copy(TColumn::StaticClassInfo());
    copy.Assign(&columns);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(As<TColumn>(copy.Items(1))->Title(), "b");
    // The item class must descend from TCollectionItem, which TProbe does not.
    EXPECT_THROW(TCollection{TProbe::StaticClassInfo()}, EInvalidCast);
    EXPECT_THROW(columns.Items(5), EListError);
}

} // namespace
} // namespace halvix
