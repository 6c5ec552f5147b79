// Whether a hive is sound: SQLite's integrity check of the file, then the rules the
// hive's own tables keep (a tree of keys under the roots, folded names that match,
// names the registry allows, values that belong to a key below a root).
#pragma once

#include "platform/registry/Hive.h"

#include <string>
#include <vector>

namespace halvix {

// The problems found, one sentence each; none for a sound hive. Reads only.
std::vector<std::string> CheckHive(THive& hive);

} // namespace halvix
