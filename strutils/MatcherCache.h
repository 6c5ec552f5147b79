// The matcher of the compiled pattern searched last on this thread, kept for the next
// FindPattern call: a caller that walks all matches of one pattern calls FindPattern once per
// match, and learning the pattern (set tables, lead bytes) cost about half of each such call
// (bench line Find/SetLed/Halvix). The matcher depends on the compiled pattern, the case
// flag and the accelerators switched on, so reusing it changes no result.
#pragma once

#include "strutils/PatternMatcher.h"

#include <string>

namespace halvix {

// A matcher for the compiled pattern from its first item; valid until the next call on the
// same thread.
const TPatternMatcher& CachedMatcher(const std::string& compiled, bool matchCase);

} // namespace halvix
