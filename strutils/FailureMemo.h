// What one search remembers about failures, so that backtracking stays linear: a bit per
// ("*" item, text position) saying that the repetition, entered there, cannot lead to a
// match. That holds whatever start the search came from, so no pair is explored twice.
// The bits cost memory and clearing, so they are switched on only once the search has done
// more work than setting them up costs; a search that ends early allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

namespace halvix {

class TFailureMemo {
public:
    // stars: the "*" items of the pattern, numbered 0.. in pattern order; the positions are
    // 1..textLength + 1.
    TFailureMemo(int stars, int textLength);

    // No later visit reaches a position below pos (the start being tried).
    void SetFloor(int pos) { FFloor = pos; }
    // Counts work done without the bits; switches them on once it exceeds their cost.
    void Spend(int steps) {
        FWork += steps;
        if (FWork > FThreshold && FBits.empty()) SwitchOn();
    }
    bool On() const { return !FBits.empty(); }
    // Whether the repetition star, entered at pos, is known to fail.
    bool Failed(int star, int pos) const {
        const long long bit = Index(star, pos);
        return bit >= 0 && (FBits[static_cast<std::size_t>(bit >> 6)] >> (bit & 63) & 1);
    }
    // Records that the repetition star fails when entered anywhere from `from` to `to`.
    void MarkFailed(int star, int from, int to) {
        if (!FBits.empty()) MarkRange(star, from, to);
    }

    // The most bits a search may hold: 32 MiB. Beyond it only positions near the start where
    // the bits were switched on are remembered.
    static constexpr long long MaxBits = 1LL << 28;

private:
    void SwitchOn();
    void MarkRange(int star, int from, int to);
    // The bit of (star, pos), or -1 when the bits are off or do not cover pos.
    long long Index(int star, int pos) const {
        if (FBits.empty() || pos < FBase || pos - FBase >= FWidth) return -1;
        return static_cast<long long>(star) * FWidth + (pos - FBase);
    }

    int FStars;
    int FLastPos;
    int FFloor = 1;
    long long FWork = 0;
    long long FThreshold;
    int FBase = 0;
    int FWidth = 0;
    std::vector<std::uint64_t> FBits;
};

} // namespace halvix
