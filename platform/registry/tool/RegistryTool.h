// The halvix-registry command line: list, export, import, set and delete keys
// and values of a hive. Kept apart from main() so tests can run it in-process.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace halvix {

// args without the program name. Returns the exit code: 0 done, 1 failed, 2 misused.
int RunRegistryTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err);

} // namespace halvix
