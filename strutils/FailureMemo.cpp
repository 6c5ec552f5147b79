// Switching the failure bits on and marking ranges of them.
#include "strutils/FailureMemo.h"

#include <algorithm>

namespace halvix {

// The bits cost one clearing of stars x positions bits; a search that spends as many steps
// as there are positions (times one per 64 stars) pays for that clearing several times over.
TFailureMemo::TFailureMemo(int stars, int textLength)
    : Stars(stars), LastPos(textLength + 1),
      Threshold(stars == 0 ? (1LL << 62) : (static_cast<long long>(textLength) + 1) * (1 + stars / 64) + 32) {
}

void TFailureMemo::SwitchOn() {
    Base = Floor;
    const long long positions = static_cast<long long>(LastPos) - Base + 1;
    Width = static_cast<int>(std::min(positions, MaxBits / Stars));
    Bits.assign(static_cast<std::size_t>((static_cast<long long>(Stars) * Width + 63) / 64), 0);
}

void TFailureMemo::MarkRange(int star, int from, int to) {
    from = std::max(from, Base);
    to = std::min(to, Base + Width - 1);
    for (int pos = from; pos <= to; ++pos) {
        const long long bit = Index(star, pos);
        Bits[static_cast<std::size_t>(bit >> 6)] |= std::uint64_t(1) << (bit & 63);
    }
}

} // namespace halvix
