// The protector's registration call registers TProtector, with the forms layer beneath it.
#include <gtest/gtest.h>

#include "protector/ProtectorClasses.h"
#include "tests/support/core/ClassRegistration.h"

namespace halvix {
namespace {

TEST(ProtectorClasses, TheCallRegistersTheProtectorAndTheLayersBeneath) {
    testsupport::ExpectRegistersEverything(
        {RegisterProtectorClasses,
         {HALVIX_SOURCE_DIR "/protector", HALVIX_SOURCE_DIR "/platform/forms"},
         {}});
}

} // namespace
} // namespace halvix
