// The classes a form description names: its root's and every nested object's, so that a
// program or a test can see before reading it whether each is registered.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace halvix {

// Each class name once, in the order of first mention; raises EReadError as the reader
// does for a malformed description.
std::vector<std::string> DescribedClassNames(std::string_view description);

} // namespace halvix
