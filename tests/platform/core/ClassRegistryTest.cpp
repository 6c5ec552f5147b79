// The class registry: nothing is found by name until a registration call puts it there,
// names are found without regard to case, a second call changes nothing, and a second
// class of a registered name is refused.
#include <gtest/gtest.h>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/CoreClasses.h"
#include "tests/support/core/ClassRegistration.h"

namespace halvix {
namespace {

class TListed : public TComponent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    using TComponent::TComponent;
};
HALVIX_PUBLISHED(TListed, TComponent);

TEST(ClassRegistry, TheCoreCallRegistersEveryCoreClass) {
    testsupport::ExpectRegistersEverything({RegisterCoreClasses, {HALVIX_SOURCE_DIR "/platform/core"}, {}});
}

TEST(ClassRegistry, ARecordInUseIsNotRegisteredByItself) {
    testsupport::ExpectInFreshProcess([]() -> std::string {
        TListed listed(nullptr); // builds the records of TListed and its ancestors
        if (!RegisteredClasses().empty()) return "a record registered itself";
        RegisterCoreClasses();
        if (GetClass("TListed")) return "TListed was registered by the core's call";
        return {};
    });
}

TEST(ClassRegistry, NamesAreFoundWithoutRegardToCase) {
    RegisterClasses({&TListed::StaticClassInfo});
    for (const char* name : {"TListed", "tlisted", "TLISTED"})
        EXPECT_EQ(GetClass(name), &TListed::StaticClassInfo()) << name;
    EXPECT_EQ(&FindClass("tListed"), &TListed::StaticClassInfo());
    EXPECT_EQ(GetClass("TListe"), nullptr);
    EXPECT_EQ(GetClass("TListedd"), nullptr);
    try {
        FindClass("TNoSuchClass");
        ADD_FAILURE() << "TNoSuchClass was found";
    } catch (const EClassNotFound& e) {
        EXPECT_STREQ(e.what(), "Class TNoSuchClass not found");
    }
}

TEST(ClassRegistry, ASecondClassOfARegisteredNameIsRefused) {
    RegisterClasses({&TListed::StaticClassInfo});
    const TClassInfo other("TLISTED", &TComponent::StaticClassInfo(), nullptr, {});
    EXPECT_THROW(RegisterClass(other), EAssertionFailed);
    EXPECT_EQ(GetClass("TListed"), &TListed::StaticClassInfo());
    EXPECT_NO_THROW(RegisterClasses({&TListed::StaticClassInfo}));
}

} // namespace
} // namespace halvix
