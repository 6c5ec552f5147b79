// The launcher's registration call registers every class its window's description names.
#include <gtest/gtest.h>

#include "app/LauncherClasses.h"
#include "app/frmuProperties.h"
#include "tests/support/core/ClassRegistration.h"

namespace halvix {
namespace {

TEST(LauncherClasses, TheCallRegistersEveryClassTheWindowNames) {
    testsupport::ExpectRegistersEverything({RegisterLauncherClasses,
                                            {HALVIX_SOURCE_DIR "/app", HALVIX_SOURCE_DIR "/platform/forms"},
                                            {[] { return std::string(frmPropertiesDescription); }}});
}

} // namespace
} // namespace halvix
