// A readable form of a compiled pattern, for tests and diagnostics: the bytes separated by
// blanks, opcodes and printable bytes as themselves, count bytes and other bytes as #n.
// "[0-9]*" gives "* [ #10 0 1 2 3 4 5 6 7 8 9"; a malformed item ends the dump with "<bad>".
#pragma once

#include <string>

namespace halvix {

std::string DumpPattern(const std::string& compiled);

} // namespace halvix
