// The matcher's algorithm read word for word on compiled bytes, for differential tests of
// compiled patterns the compiler cannot make: no tables, no skipped starts, every check
// where the algorithm makes it. A malformed item raises where this walk meets it.
#pragma once

#include <string>

namespace halvix::plain {

struct Outcome {
    bool Raised = false;
    int Pos = 0;    // 1-based start, 0 for none
    int Length = 0; // meaningful when pos > 0
    bool operator==(const Outcome&) const = default;
};

Outcome Find(const std::string& text, int start, const std::string& compiled, bool matchCase);

} // namespace halvix::plain
