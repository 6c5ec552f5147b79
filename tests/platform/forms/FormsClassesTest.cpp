// The forms layer's registration call registers every class the layer publishes, with the
// core's beneath it.
#include <gtest/gtest.h>

#include "platform/forms/FormsClasses.h"
#include "tests/support/core/ClassRegistration.h"

namespace halvix {
namespace {

TEST(FormsClasses, TheCallRegistersEveryClassOfTheLayerAndOfTheCore) {
    testsupport::ExpectRegistersEverything(
        {RegisterFormsClasses,
         {HALVIX_SOURCE_DIR "/platform/core", HALVIX_SOURCE_DIR "/platform/forms"},
         {}});
}

} // namespace
} // namespace halvix
