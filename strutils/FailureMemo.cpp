// Switching the failure bits on and marking ranges of them.
#include "strutils/FailureMemo.h"

#include <algorithm>

namespace halvix {

// The bits cost one clearing of stars x positions bits; a search that spends as many steps
// as there are positions (times one per 64 stars) pays for that clearing several times over.
TFailureMemo::TFailureMemo(int stars, int textLength)
    : FStars(stars), FLastPos(textLength + 1),
      FThreshold(stars == 0 ? (1LL << 62)
                            : (static_cast<long long>(textLength) + 1) * (1 + stars / 64) + 32) {}

void TFailureMemo::SwitchOn() {
    FBase = FFloor;
    const long long positions = static_cast<long long>(FLastPos) - FBase + 1;
    FWidth = static_cast<int>(std::min(positions, MaxBits / FStars));
    FBits.assign(static_cast<std::size_t>((static_cast<long long>(FStars) * FWidth + 63) / 64), 0);
}

void TFailureMemo::MarkRange(int star, int from, int to) {
    from = std::max(from, FBase);
    to = std::min(to, FBase + FWidth - 1);
    for (int pos = from; pos <= to; ++pos) {
        const long long bit = Index(star, pos);
        FBits[static_cast<std::size_t>(bit >> 6)] |= std::uint64_t(1) << (bit & 63);
    }
}

} // namespace halvix
