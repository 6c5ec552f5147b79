#include "platform/core/Exception.h"

namespace halvix {

EAssertionFailed::EAssertionFailed(const std::string& unit, int line)
    : Exception("Assertion failure (" + unit + ", line " + std::to_string(line) + ")") {}

} // namespace halvix
