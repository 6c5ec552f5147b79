// TProtector: the two passes over a form's components at run time, in design mode and
// while a form description is read, and the failures that reach the writer.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "platform/core/ClassRegistry.h"
#include "platform/core/DescriptionReader.h"
#include "platform/forms/Form.h"
#include "protector/Protector.h"
#include "protector/ProtectorClasses.h"

namespace halvix {
namespace {

// Every property write of a probe, as "<name>.<property>=<0|1>", and probe notifications.
std::vector<std::string> Writes;

// Takes the name at the time of the write, so a probe must be named before its writes can be told
// apart in the dump.
void Record(const TComponent* c, const char* what, bool value) {
    Writes.push_back(c->Name() + "." + what + "=" + (value ? "1" : "0"));
}

// Publishes Visible, Enabled and ReadOnly, as a memo does.
class TFullProbe : public TComponent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    using TComponent::TComponent;
    bool Visible() const { return FVisible; }
    // Records a write even when the value stays the same. The expected strings rely on it: after
    // L0 has hidden a component, A0 must still show up as another Visible=0.
    void SetVisible(bool v) {
        FVisible = v;
        Record(this, "Visible", v);
    }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v) {
        FEnabled = v;
        Record(this, "Enabled", v);
    }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v) {
        FReadOnly = v;
        Record(this, "ReadOnly", v);
    }
    // The mark goes in after the inherited call, so ProtectorLoad can tell which writes came
    // before and which after this component's loaded notification.
    void Loaded() override {
        TComponent::Loaded();
        Writes.push_back(Name() + ".Loaded");
    }

private:
    bool FVisible = true, FEnabled = true, FReadOnly = false;
};
// clang-format off
HALVIX_PUBLISHED(TFullProbe, TComponent,
    Property("Visible", &TFullProbe::Visible, &TFullProbe::SetVisible),
    Property("Enabled", &TFullProbe::Enabled, &TFullProbe::SetEnabled),
    Property("ReadOnly", &TFullProbe::ReadOnly, &TFullProbe::SetReadOnly));
// clang-format on

// Publishes ReadOnly but neither Visible nor Enabled.
class TReadOnlyProbe : public TComponent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    using TComponent::TComponent;
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v) {
        FReadOnly = v;
        Record(this, "ReadOnly", v);
    }

private:
    bool FReadOnly = false;
};
// clang-format off
HALVIX_PUBLISHED(TReadOnlyProbe, TComponent,
    Property("ReadOnly", &TReadOnlyProbe::ReadOnly, &TReadOnlyProbe::SetReadOnly));
// clang-format on

// Its Visible writer refuses every value.
class TRefusingProbe : public TComponent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    using TComponent::TComponent;
    bool Visible() const { return true; }
    // Throws before anything is recorded, so a refused write appears in a dump only as its error
    // text.
    void SetVisible(bool) { throw EConvertError("refused"); }
};
// clang-format off
HALVIX_PUBLISHED(TRefusingProbe, TComponent,
    Property("Visible", &TRefusingProbe::Visible, &TRefusingProbe::SetVisible));
// clang-format on

constexpr int32_t VisLevel(int l) { return l << 24; }
// The enabling level takes bits 27 to 29, just above bits 24 to 26 of the visibility level, so
// both must stay within 0 to 7. VisLevel(8) would be the same Tag as EnLevel(1).
constexpr int32_t EnLevel(int l) { return l << 27; }
// Bits 8 to 15, so a mask has eight bits at most: VisMask(5) is 0x500.
constexpr int32_t VisMask(int m) { return m << 8; }
// Bits 16 to 23, between the visibility mask and the levels; the four fields don't overlap and can
// be joined with |.
constexpr int32_t EnMask(int m) { return m << 16; }

enum TOwnerKind { okForm, okComponent, okNone };

struct TPart {
    // The function is stored, not its result, so building the RunCases table fetches no class
    // information; that happens when a test creates the component.
    const TClassInfo& (*Class)();
    int32_t Tag;
};
constexpr TPart Full(int32_t tag) { return {&TFullProbe::StaticClassInfo, tag}; }
constexpr TPart ReadOnlyOnly(int32_t tag) { return {&TReadOnlyProbe::StaticClassInfo, tag}; }
constexpr TPart Bare(int32_t tag) { return {&TComponent::StaticClassInfo, tag}; }
constexpr TPart Refusing(int32_t tag) { return {&TRefusingProbe::StaticClassInfo, tag}; }

struct TRunCase {
    const char* What;
    std::vector<TPart> Parts; // owned after the protector, named C0, C1, ...
    // The ops run in order on one protector, so levels, configuration and design mode carry over
    // from one op to the next.
    const char* Ops;          // Ln AccessLevel, Cn Configuration, An Active, D design mode
    // Ops are joined by " | ", and one that causes no write stands alone, as C1 does in "L0
    // C0.Visible=0 | C1".
    const char* Expected;     // per op: the op, then its writes, or "!" and the error
    TOwnerKind OwnerKind = okForm;
};

// The expected values follow from the Tag. A level field n other than 0 turns its property on when
// AccessLevel >= n, a mask other than 0 when it shares a bit with Configuration, and a field of 0
// leaves the property alone. ReadOnly, standing in for a missing Enabled, gets the opposite value.
// So with VisLevel(1) | EnLevel(2), L1 gives Visible=1 and Enabled=0; with VisMask(1) | EnMask(2),
// C3 gives 1 for both.
const TRunCase RunCases[] = {
    {"visibility level 1: hidden at 0 and below, shown from 1",
     {Full(VisLevel(1))},
     "L0 L-1 L1 L2 L7",
     "L0 C0.Visible=0 | L-1 C0.Visible=0 | L1 C0.Visible=1 | L2 C0.Visible=1 | L7 C0.Visible=1"},
    {"enabling level 3 writes Enabled only, though ReadOnly exists",
     {Full(EnLevel(3))},
     "L2 L3",
     "L2 C0.Enabled=0 | L3 C0.Enabled=1"},
    {"enabling level without Enabled falls back on ReadOnly",
     {ReadOnlyOnly(EnLevel(2))},
     "L1 L2",
     "L1 C0.ReadOnly=1 | L2 C0.ReadOnly=0"},
    {"a class without the properties is skipped and the pass goes on",
     {Bare(VisLevel(7) | EnLevel(7) | VisMask(255) | EnMask(255)), Full(VisLevel(1) | EnMask(1))},
     "L1 C0",
     "L1 C1.Visible=1 | C0 C1.Enabled=0"},
    {"visibility mask 5 meets configuration bits 0 and 2",
     {Full(VisMask(5))},
     "C1 C4 C5 C2 C0",
     "C1 C0.Visible=1 | C4 C0.Visible=1 | C5 C0.Visible=1 | C2 C0.Visible=0 | C0 C0.Visible=0"},
    {"configuration bits above 7 meet no mask",
     {Full(VisMask(5) | EnMask(255)), ReadOnlyOnly(EnMask(255))},
     "C256 C257",
     "C256 C0.Visible=0 C0.Enabled=0 C1.ReadOnly=1 | C257 C0.Visible=1 C0.Enabled=1 C1.ReadOnly=0"},
    {"level then configuration: the configuration decides",
     {Full(VisLevel(1) | VisMask(2))},
     "L1 C1",
     "L1 C0.Visible=1 | C1 C0.Visible=0"},
    {"configuration then level: the level decides",
     {Full(VisLevel(1) | VisMask(2))},
     "C1 L1",
     "C1 C0.Visible=0 | L1 C0.Visible=1"},
    {"visibility before enabling, components in list order",
     {Full(VisLevel(1) | EnLevel(2) | VisMask(1) | EnMask(2)), Full(VisLevel(2) | EnLevel(1))},
     "L1 C3",
     "L1 C0.Visible=1 C0.Enabled=0 C1.Visible=0 C1.Enabled=1 | C3 C0.Visible=1 C0.Enabled=1"},
    {"every write of Active re-applies the stored level and undoes nothing",
     {Full(VisLevel(1))},
     "L0 A0 A1 C1",
     "L0 C0.Visible=0 | A0 C0.Visible=0 | A1 C0.Visible=0 | C1"},
    {"a Tag with bits 8-31 clear is never touched",
     {Full(255), Full(0)},
     "L7 L0 C255 C0 A1",
     "L7 | L0 | C255 | C0 | A1"},
    {"bits 30-31 are not read",
     {Full(int32_t(0xC0000000u) | VisLevel(1))},
     "L0 L1",
     "L0 C0.Visible=0 | L1 C0.Visible=1"},
    {"design mode: level and configuration apply, Active does not",
     {Full(VisLevel(1) | VisMask(1))},
     "D L1 C0 A1",
     "D | L1 C0.Visible=1 | C0 C0.Visible=0 | A1"},
    {"an error of a component's writer ends the pass",
     {Refusing(VisLevel(1)), Full(VisLevel(1))},
     "L1 C1",
     "L1 !refused | C1"},
    {"an owner that is not a form fails every apply, changing nothing",
     {Full(VisLevel(1) | VisMask(1))},
     "L1 C1 A1",
     "L1 !Invalid class typecast | C1 !Invalid class typecast | A1 !Invalid class typecast",
     okComponent},
    {"without an owner every write only stores", {}, "L3 C5 A0", "L3 | C5 | A0", okNone},
};

// GoogleTest finds this overload by argument lookup and prints the case's description in place of
// its raw bytes.
void PrintTo(const TRunCase& c, std::ostream* os) { *os << c.What; }

class ProtectorRun : public testing::TestWithParam<TRunCase> {};

// Runs the ops one by one and returns the dump that is compared with Expected. An error ends only
// the op that raised it; the following ops still run on the same protector.
std::string RunOps(TProtector& protector, TComponent* owner, const std::string& ops) {
    std::istringstream in(ops);
    std::string op, dump;
    while (in >> op) {
        // Writes is shared by all tests here, so it is emptied for each op and a segment holds
        // only what that op caused.
        Writes.clear();
        std::string outcome;
        try {
            // D carries no number and gets 0, as std::stoi would throw on an empty string. A sign
            // is accepted, so L-1 gives -1.
            int value = op.size() > 1 ? std::stoi(op.substr(1)) : 0;
            switch (op[0]) {
            case 'L':
                protector.SetAccessLevel(value);
                break;
            case 'C':
                protector.SetConfiguration(value);
                break;
            case 'A':
                protector.SetActive(value != 0);
                break;
            case 'D':
                // Design mode is set on the owner, not on the protector, so D may be used only in
                // cases that have an owner.
                owner->SetDesigning(true);
                break;
            }
        } catch (const Exception& e) {
            outcome = std::string(" !") + e.what();
        }
        if (!dump.empty()) dump += " | ";
        dump += op;
        // Writes go before the error, so a pass that fails half way would show what it had already
        // changed.
        for (const std::string& w : Writes) dump += " " + w;
        dump += outcome;
    }
    return dump;
}

TEST_P(ProtectorRun, WritesWhatTheTagsPrescribe) {
    const TRunCase& c = GetParam();
    std::unique_ptr<TComponent> owner;
    if (c.OwnerKind == okForm) owner = std::make_unique<TForm>(nullptr);
    if (c.OwnerKind == okComponent) owner = std::make_unique<TComponent>(nullptr);
    // Created ahead of the parts, so the protector itself comes first among the owner's components
    // and a pass has to get past it.
    auto* protector = new TProtector(owner.get());
    // Takes the protector only when there is no owner. With one, the owner deletes its components,
    // and a second owner here would delete the protector twice.
    std::unique_ptr<TProtector> ownerless(owner ? nullptr : protector);
    // The case without an owner has no parts: created with a null owner, they would have nothing
    // to delete them.
    for (size_t i = 0; i < c.Parts.size(); ++i) {
        auto* part = static_cast<TComponent*>(c.Parts[i].Class().CreateInstance(owner.get()));
        // The names match the C0, C1 of the expected strings, numbered by place in Parts.
        part->SetName("C" + std::to_string(i));
        part->SetTag(c.Parts[i].Tag);
    }
    EXPECT_EQ(RunOps(*protector, owner.get(), c.Ops), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProtectorRun, testing::ValuesIn(RunCases),
                         [](const testing::TestParamInfo<TRunCase>& testInfo) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and the descriptions hold spaces and commas, so the index is
                             // used.
                             return "Case" + std::to_string(testInfo.index);
                         });

// Reading yields the value last written, whether or not applying it failed.
TEST(Protector, ReadsBackWhatWasWritten) {
    // The three owners cover an apply that works, one that fails with EInvalidCast and one that
    // has nothing to apply to.
    for (TOwnerKind kind : {okForm, okComponent, okNone}) {
        std::unique_ptr<TComponent> owner;
        if (kind == okForm) owner = std::make_unique<TForm>(nullptr);
        if (kind == okComponent) owner = std::make_unique<TComponent>(nullptr);
        TProtector* protector = new TProtector(owner.get());
        std::unique_ptr<TProtector> ownerless(owner ? nullptr : protector);
        EXPECT_EQ(protector->AccessLevel(), 0);
        EXPECT_EQ(protector->Configuration(), 0);
        EXPECT_FALSE(protector->Active());
        // The failure is swallowed on purpose: the checks below show that the value was stored
        // although applying it threw. Any exception other than EInvalidCast still fails the test.
        try {
            protector->SetAccessLevel(3);
        } catch (const EInvalidCast&) {
        }
        try {
            // A negative value must come back unchanged, not cut down to the eight bits a mask can
            // meet.
            protector->SetConfiguration(-2);
        } catch (const EInvalidCast&) {
        }
        try {
            protector->SetActive(true);
        } catch (const EInvalidCast&) {
        }
        EXPECT_EQ(protector->AccessLevel(), 3);
        EXPECT_EQ(protector->Configuration(), -2);
        EXPECT_TRUE(protector->Active());
    }
}

struct TLoadCase {
    const char* What;
    const char* Active;
    const char* Expected;
};

// Configuration and AccessLevel reach only Before, described ahead of the protector; the
// loaded notification reaches After as well when Active holds.
const TLoadCase LoadCases[] = {
    {"Active", "True",
     "Before.Visible=1 Before.Visible=0 Before.Loaded Before.Visible=0 After.Visible=0 After.Loaded"},
    {"Inactive", "False", "Before.Visible=1 Before.Visible=0 Before.Loaded After.Loaded"},
};

// Each case builds this fixture anew, so the classes are registered before the description is
// read.
class ProtectorLoad : public testing::TestWithParam<TLoadCase> {
protected:
    ProtectorLoad() {
        RegisterProtectorClasses();
        // The description names TFullProbe, a class of this test, which RegisterProtectorClasses
        // can't know about.
        RegisterClasses({&TFullProbe::StaticClassInfo});
    }
};

TEST_P(ProtectorLoad, AppliesInDescriptionOrder) {
    const TLoadCase& c = GetParam();
    // Tag 16777472 is 16777216 + 256, that is VisLevel(1) | VisMask(1). Configuration 1 shares bit
    // 0 with the mask and gives Before.Visible=1; AccessLevel 0 is below 1 and gives
    // Before.Visible=0. After does not exist yet at that point. Writing Active adds nothing during
    // reading; when it is True, the level is applied to both probes between Before.Loaded and
    // After.Loaded.
    std::string text = R"(object Form1: TForm
  object Before: TFullProbe
    Tag = 16777472
  end
  object Protector1: TProtector
    Configuration = 1
    AccessLevel = 0
    Active = )" + std::string(c.Active) +
                       R"(
  end
  object After: TFullProbe
    Tag = 16777472
  end
end)";
    TForm form(nullptr);
    // Drops what earlier tests left behind, so the dump starts with the first write of the
    // reading.
    Writes.clear();
    ReadComponentDescription(form, text);
    std::string dump;
    for (const std::string& w : Writes) dump += (dump.empty() ? "" : " ") + w;
    EXPECT_EQ(dump, c.Expected);
    auto* protector = As<TProtector>(form.FindComponent("Protector1"));
    // The stored values must survive loading in both cases, also when the protector is inactive.
    EXPECT_EQ(protector->Configuration(), 1);
    EXPECT_EQ(protector->AccessLevel(), 0);
    EXPECT_EQ(protector->Active(), std::string(c.Active) == "True");
}

INSTANTIATE_TEST_SUITE_P(Cases, ProtectorLoad, testing::ValuesIn(LoadCases),
                         [](const testing::TestParamInfo<TLoadCase>& testInfo) {
                             // Here the descriptions are single words, so they can serve as test
                             // names directly.
                             return testInfo.param.What;
                         });

} // namespace
} // namespace halvix
