// Finding the first match: the engine is tried at each start position in turn, except
// where no match can begin: where the first character a match needs is absent (skipped
// with memchr, a byte table or a test of both ends of a literal prefix), and inside a run
// that a leading "*" has already covered.
#include "strutils/PatternItems.h"
#include "strutils/PatternMatcher.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
// Where the compiler can build AVX2 code for one function, the prefix scan takes 64 starts
// at a time on processors that have it.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define HALVIX_WIDE_SCAN 1
#include <immintrin.h>
#endif

namespace halvix {

// Walks the candidate start positions of one search in ascending order. For two lead
// bytes it remembers where each occurs next, so the text is scanned once for each.
class TCandidateScan {
public:
    TCandidateScan(const TPatternMatcher& matcher, const TMatchText& text) : M(matcher), Text(text) {}

    // The first candidate at or after from, or 0 when none is left.
    int Next(int from)
    {
        if (from > Text.Length)
            return 0;
        switch (M.Lead) {
        case TPatternMatcher::ldEverywhere: return from;
        case TPatternMatcher::ldAnchor:
            return Text.AnchorPos >= from && Text.AnchorPos <= Text.Length ? Text.AnchorPos : 0;
        case TPatternMatcher::ldNowhere: return 0;
        case TPatternMatcher::ldTable: return NextInTable(from);
        case TPatternMatcher::ldByte: return Found(Occurrence(M.LeadBytes[0], from));
        case TPatternMatcher::ldPrefixEnds: return NextWithPrefixEnds(from);
        default: return NextOfPair(from);
        }
    }

private:
    int NextInTable(int from) const
    {
        for (int p = from; p <= Text.Length; ++p)
            if (M.LeadTable[Text.At(p)])
                return p;
        return 0;
    }

    // Where byte b occurs first at or after from, or Length + 1.
    int Occurrence(unsigned char b, int from) const
    {
        const void* found = std::memchr(Text.Data + from - 1, b, static_cast<std::size_t>(Text.Length - from + 1));
        return found ? static_cast<int>(static_cast<const char*>(found) - Text.Data) + 1 : Text.Length + 1;
    }

    int NextOfPair(int from)
    {
        for (int i = 0; i < 2; ++i)
            if (Known[i] < from)
                Known[i] = Occurrence(M.LeadBytes[i], from);
        return Found(std::min(Known[0], Known[1]));
    }

    int Found(int pos) const { return pos <= Text.Length ? pos : 0; }

    bool IsEnd(int i, unsigned char c) const { return (c | M.EndFold[i]) == M.EndBytes[i]; }

    // The first start at or after from where the whole literal prefix stands. Starts are
    // sifted by the prefix's first and last bytes, 32 at a time where SSE2 is available.
    int NextWithPrefixEnds(int from) const
    {
        const int span = M.PrefixLength - 1;
        const int last = Text.Length - span; // the last start at which the prefix fits
        int p = from;
#ifdef HALVIX_WIDE_SCAN
        static const bool wide = __builtin_cpu_supports("avx2");
        if (wide)
            if (const int candidate = ScanWide(p, last); candidate != 0)
                return candidate;
#endif
#ifdef __SSE2__
        for (; p + 31 <= last; p += 32)
            for (unsigned mask = EndsMask(p) | EndsMask(p + 16) << 16; mask != 0; mask &= mask - 1)
                if (const int candidate = p + std::countr_zero(mask); M.PrefixAt(Text, candidate))
                    return candidate;
#endif
        const auto* data = reinterpret_cast<const unsigned char*>(Text.Data);
        for (; p <= last; ++p)
            if (IsEnd(0, data[p - 1]) && IsEnd(1, data[p - 1 + span]) && M.PrefixAt(Text, p))
                return p;
        return 0;
    }

#ifdef HALVIX_WIDE_SCAN
    // The first start from p on, up to the last whole block of 64 before last, where the
    // prefix stands; or 0, with p on the first start not yet looked at.
    __attribute__((target("avx2"))) int ScanWide(int& p, int last) const
    {
        const auto* data = reinterpret_cast<const unsigned char*>(Text.Data);
        const int span = M.PrefixLength - 1;
        const __m256i first = _mm256_set1_epi8(static_cast<char>(M.EndBytes[0]));
        const __m256i second = _mm256_set1_epi8(static_cast<char>(M.EndBytes[1]));
        const __m256i firstFold = _mm256_set1_epi8(static_cast<char>(M.EndFold[0]));
        const __m256i secondFold = _mm256_set1_epi8(static_cast<char>(M.EndFold[1]));
        for (; p + 63 <= last; p += 64) {
            const auto* at = reinterpret_cast<const __m256i*>(data + p - 1);
            const auto* end = reinterpret_cast<const __m256i*>(data + p - 1 + span);
            const __m256i low = _mm256_and_si256(
                _mm256_cmpeq_epi8(_mm256_or_si256(_mm256_loadu_si256(at), firstFold), first),
                _mm256_cmpeq_epi8(_mm256_or_si256(_mm256_loadu_si256(end), secondFold), second));
            const __m256i high = _mm256_and_si256(
                _mm256_cmpeq_epi8(_mm256_or_si256(_mm256_loadu_si256(at + 1), firstFold), first),
                _mm256_cmpeq_epi8(_mm256_or_si256(_mm256_loadu_si256(end + 1), secondFold), second));
            std::uint64_t mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
                                 static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(high))) << 32;
            for (; mask != 0; mask &= mask - 1)
                if (const int candidate = p + std::countr_zero(mask); M.PrefixAt(Text, candidate))
                    return candidate;
        }
        return 0;
    }
#endif

#ifdef __SSE2__
    // Bit i tells whether the start p + i has both ends of the prefix.
    unsigned EndsMask(int p) const
    {
        const auto* at = reinterpret_cast<const __m128i*>(Text.Data + p - 1);
        const auto* end = reinterpret_cast<const __m128i*>(Text.Data + p - 1 + M.PrefixLength - 1);
        const __m128i a = _mm_or_si128(_mm_loadu_si128(at), _mm_set1_epi8(static_cast<char>(M.EndFold[0])));
        const __m128i b = _mm_or_si128(_mm_loadu_si128(end), _mm_set1_epi8(static_cast<char>(M.EndFold[1])));
        const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(a, _mm_set1_epi8(static_cast<char>(M.EndBytes[0]))),
                                           _mm_cmpeq_epi8(b, _mm_set1_epi8(static_cast<char>(M.EndBytes[1]))));
        return static_cast<unsigned>(_mm_movemask_epi8(both));
    }
#endif

    const TPatternMatcher& M;
    const TMatchText& Text;
    int Known[2] = {0, 0}; // next occurrence of each lead byte found so far
};

int TPatternMatcher::Find(const TMatchText& text, int start, int& length) const
{
    length = 0;
    if (start < 1 || start > text.Length || !RequiredBytesPresent(text, start))
        return 0;
    TSearch search = StartSearch(text);
    TCandidateScan scan(*this, text);
    for (int p = scan.Next(start); p != 0;) {
        int next = p + 1;
        search.Memo.SetFloor(p);
        if (const int end = MatchAt(search, p, next); end > 0) {
            length = end - p;
            return p;
        }
        p = scan.Next(next);
    }
    return 0;
}

// Whether each byte that every match holds occurs from start on, in either case where case
// is ignored. Each look stops at the first occurrence, which a match would reach anyway.
bool TPatternMatcher::RequiredBytesPresent(const TMatchText& text, int start) const
{
    const auto size = static_cast<std::size_t>(text.Length - start + 1);
    const char* from = text.Data + start - 1;
    for (int i = 0; i < RequiredCount; ++i) {
        const unsigned char b = Required[i];
        const unsigned char other = MatchCase ? b : OtherCase(b);
        if (!std::memchr(from, b, size) && (other == b || !std::memchr(from, other, size)))
            return false;
    }
    return true;
}

// MatchHere at pos from the first item. On failure, next is the first later start that
// may still match. A leading "*" that ran from pos to Q failed for every end from Q down
// to pos; a later start up to Q runs to the same Q and so could only try a part of those.
int TPatternMatcher::MatchAt(TSearch& search, int pos, int& next) const
{
    const TMatchText& text = search.Text;
    if (CodeLength > 0 && Byte(1) == opStar) {
        int greedyEnd = pos;
        const int end = MatchStar(search, pos, 1, 0, greedyEnd);
        next = greedyEnd + 1;
        return end;
    }
    if (PrefixLength == 0)
        return MatchHere(search, pos, 1, 0);
    if (pos > text.Length - PrefixLength + 1) {
        next = text.Length + 1; // the prefix no longer fits, here or later
        return 0;
    }
    const bool prefixSeen = Lead == ldPrefixEnds; // the scan found the whole prefix there
    return prefixSeen || PrefixAt(text, pos) ? MatchHere(search, pos + PrefixLength, PrefixEnd, 0) : 0;
}

// Eight bytes at a time where the prefix is that long, the last word overlapping the one
// before it; a byte matches where (byte | PrefixFold) equals the prefix byte.
bool TPatternMatcher::PrefixAt(const TMatchText& text, int pos) const
{
    const char* at = text.Data + pos - 1;
    const int n = PrefixLength;
    if (n < 8) {
        for (int i = 0; i < n; ++i)
            if ((static_cast<unsigned char>(at[i]) | PrefixFold[i]) != Prefix[i])
                return false;
        return true;
    }
    for (int i = 0;; i += 8) {
        i = std::min(i, n - 8);
        std::uint64_t bytes, fold, prefix;
        std::memcpy(&bytes, at + i, 8);
        std::memcpy(&fold, PrefixFold + i, 8);
        std::memcpy(&prefix, Prefix + i, 8);
        if ((bytes | fold) != prefix)
            return false;
        if (i == n - 8)
            return true;
    }
}

} // namespace halvix
