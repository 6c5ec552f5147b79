// A set of byte values in four 64-bit words: the matcher's table of a set item and of the
// bytes a match can begin with. Runs of bytes and the folding of letter case work on whole
// words, so building a table costs a few operations per run rather than one per byte.
// Like a plain array, a TByteSet declared without initialiser is undefined: TByteSet{} is
// the empty set. Tables reserved but unused thus cost nothing to set up.
#pragma once

#include <cstdint>

namespace halvix {

struct TByteSet {
    std::uint64_t Words[4];

    bool operator[](unsigned char c) const { return (Words[c >> 6] >> (c & 63)) & 1; }

    // Adds the bytes lo to hi; lo <= hi.
    void AddRange(int lo, int hi) {
        for (int w = lo >> 6; w <= hi >> 6; ++w) {
            const int from = w == lo >> 6 ? lo & 63 : 0;
            const int to = w == hi >> 6 ? hi & 63 : 63;
            Words[w] |= (~std::uint64_t(0) >> (63 - (to - from))) << from;
        }
    }

    // Adds the other case of every ASCII letter present ('a' - 'A' is 32 bits apart).
    void FoldCase() {
        constexpr std::uint64_t upper = std::uint64_t(0x3FFFFFF) << ('A' - 64);
        constexpr std::uint64_t lower = upper << 32;
        Words[1] |= ((Words[1] & upper) << 32) | ((Words[1] & lower) >> 32);
    }

    TByteSet& operator|=(const TByteSet& other) {
        for (int w = 0; w < 4; ++w) Words[w] |= other.Words[w];
        return *this;
    }

    TByteSet operator~() const {
        TByteSet result{};
        for (int w = 0; w < 4; ++w) result.Words[w] = ~Words[w];
        return result;
    }

    bool Meets(const TByteSet& other) const {
        for (int w = 0; w < 4; ++w)
            if (Words[w] & other.Words[w]) return true;
        return false;
    }

    // The number of members, counted no further than limit.
    int CountUpTo(int limit) const {
        int count = 0;
        for (int w = 0; w < 4; ++w)
            for (std::uint64_t bits = Words[w]; bits != 0 && count < limit; bits &= bits - 1) ++count;
        return count;
    }

    bool All() const { return (Words[0] & Words[1] & Words[2] & Words[3]) == ~std::uint64_t(0); }
};

} // namespace halvix
