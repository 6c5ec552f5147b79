/*
 * Builds the fixed message texts of the exception classes, so code that throws passes only the
 * varying part, such as a file name or an index.
 */
#include "platform/core/Exception.h"

namespace halvix {

EAssertionFailed::EAssertionFailed(const std::string& unit, int line)
    : Exception("Assertion failure (" + unit + ", line " + std::to_string(line) + ")") {}

EFOpenError::EFOpenError(const std::string& fileName) : Exception("Cannot open file " + fileName) {}

EFCreateError::EFCreateError(const std::string& fileName) : Exception("Cannot create file " + fileName) {}

// Negative indexes are printed as they come: -1 gives "List index out of bounds (-1)".
EListError EListError::IndexOutOfBounds(long long index) {
    return EListError("List index out of bounds (" + std::to_string(index) + ")");
}

EClassNotFound::EClassNotFound(const std::string& className)
    : Exception("Class " + className + " not found") {}

EReadError::EReadError(int line, const std::string& what)
    : Exception("Line " + std::to_string(line) + ": " + what), FLineNumber(line) {}

} // namespace halvix
