// The matcher's accelerators: learning a compiled pattern once (set tables, the literal
// prefix, the bytes a match begins with, bytes every match holds, repetitions that need no
// backtracking), then the scans that use what was learned. Learning never raises: a
// malformed item raises only where the matcher meets it.
#include "strutils/MatchAccelerators.h"

#include "strutils/PatternItems.h"
#include "strutils/PatternMatcher.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef HALVIX_WIDE_SCAN
#include <immintrin.h>
#endif

namespace halvix {

namespace {

std::atomic<unsigned> EnabledAccelerators{acAll};

} // namespace

void SetMatchAccelerators(unsigned enabled) {
    EnabledAccelerators.store(enabled & acAll, std::memory_order_relaxed);
}

unsigned MatchAccelerators() { return EnabledAccelerators.load(std::memory_order_relaxed); }

// ---- Learning the pattern.

TMatchAccelerators::TMatchAccelerators(std::string_view code, bool matchCase, int firstItem, bool wellFormed,
                                       int stars, unsigned enabled)
    : FCode(code), FCodeLength(static_cast<int>(code.size())), FMatchCase(matchCase), FOn(enabled) {
    if (FOn & acPrefix) BuildPrefix();
    // Literal items are whole and need no table, so a walk from 1 begins after the prefix.
    const int walkFrom = firstItem == 1 ? FPrefix.End : firstItem;
    if (wellFormed) {
        LearnItems(walkFrom);
        if (FOn & acPossessive) MarkPossessiveStars(walkFrom);
    }
    // The required bytes may end a search only where nothing else could: a malformed item or
    // too many repetitions raise where they are met, and without "*" no search backtracks.
    if (!(FOn & acRequired) || !wellFormed || stars == 0 || stars > MaxStarDepth) FRequiredCount = 0;
    BuildLead();
}

// Locals rather than members in the loop: the byte stores could otherwise alias them.
void TMatchAccelerators::BuildPrefix() {
    const auto* code = reinterpret_cast<const unsigned char*>(FCode.data());
    const int size = FCodeLength;
    const bool ignoreCase = !FMatchCase;
    int length = 0;
    int item = 1;
    for (; length < TPrefix::MaxLength && item < size && code[item - 1] == opLiteral; item += 2, ++length) {
        const unsigned char c = code[item];
        const bool letter = static_cast<unsigned char>((c | 0x20) - 'a') < 26;
        const auto fold = static_cast<unsigned char>((ignoreCase & letter) << 5); // 0x20 or 0
        FPrefix.Fold[length] = fold;
        FPrefix.Bytes[length] = c | fold;
    }
    FPrefix.Length = length;
    FPrefix.End = item;
}

// One walk over the well-formed items from firstItem on: a byte table per set, and the
// literals every match holds.
void TMatchAccelerators::LearnItems(int firstItem) {
    int previous = 0;
    for (int item = firstItem; item <= FCodeLength; item += KnownLength(item)) {
        const unsigned char op = Byte(item);
        if ((op == opSet || op == opNotSet) && (FOn & acSetTables) && FSetTableCount < MaxSetTables)
            FSetTables[FSetTableCount++] = {item + 1, SetMembers(item + 1)};
        if (op == opLiteral && (previous == 0 || Byte(previous) != opStar)) AddRequired(Byte(item + 1));
        previous = item;
    }
}

// Keeps a literal byte that every match holds, up to MaxRequired different ones.
void TMatchAccelerators::AddRequired(unsigned char c) {
    for (int i = 0; i < FRequiredCount; ++i)
        if (FRequired[i] == c || (!FMatchCase && OtherCase(FRequired[i]) == c)) return;
    if (FRequiredCount < MaxRequired) FRequired[FRequiredCount++] = c;
}

// Every byte that equals a member under the case flag. Members are taken in runs of
// consecutive bytes, as ranges expand to, and case is folded on the whole table at once.
TByteSet TMatchAccelerators::SetMembers(int countPos) const {
    TByteSet members{};
    const int last = countPos + Byte(countPos);
    for (int k = countPos + 1; k <= last; ++k) {
        const int lo = Byte(k);
        while (k < last && Byte(k + 1) == Byte(k) + 1) ++k;
        members.AddRange(lo, Byte(k));
    }
    if (!FMatchCase) members.FoldCase();
    return members;
}

// The bytes that a one-character item consumes.
TByteSet TMatchAccelerators::ItemBytes(int item) const {
    TByteSet bytes{};
    switch (Byte(item)) {
    case opLiteral:
        bytes.AddRange(Byte(item + 1), Byte(item + 1));
        if (!FMatchCase) bytes.FoldCase();
        return bytes;
    case opSet:
    case opNotSet: {
        const TByteSet* table = SetTable(item + 1);
        bytes = table ? *table : SetMembers(item + 1);
        return Byte(item) == opSet ? bytes : ~bytes;
    }
    default:
        return ~bytes; // "."
    }
}

// Marks the possessive "*"s among the items from firstItem on, which are well formed.
void TMatchAccelerators::MarkPossessiveStars(int firstItem) {
    for (int item = firstItem; item <= FCodeLength && item < MaxMarkedStar; item += KnownLength(item))
        if (Byte(item) == opStar) MarkIfPossessive(item, item + 1 + KnownLength(item + 1));
}

// The bytes that can begin a match of the items from `item` on, at a place where the text
// is not used up: the repeated items up to and including the first plain item ("$" adds
// nothing, as it holds only at the end). False when the items can match the empty string
// there, so that any byte may follow.
bool TMatchAccelerators::FirstBytes(int item, TByteSet& bytes) const {
    bytes = TByteSet{};
    for (; item <= FCodeLength;) {
        const bool star = Byte(item) == opStar;
        const int plain = star ? item + 1 : item;
        if (Byte(plain) == opEnd) return true;
        bytes |= ItemBytes(plain);
        if (!star) return true;
        item = plain + KnownLength(plain);
    }
    return false;
}

// After the greedy pass of a "*", every character given back is one the repeated item
// took, and the rest would have to begin with it. When no such byte can begin the rest
// (which may itself start with further "*"s), giving back is useless.
void TMatchAccelerators::MarkIfPossessive(int star, int rest) {
    TByteSet first;
    if (FirstBytes(rest, first) && !ItemBytes(star + 1).Meets(first))
        FPossessiveStars.set(static_cast<std::size_t>(star));
}

// A match at a position P within the text begins with the repeated items of the leading
// "*"s or with the first plain item; a "$" there cannot hold while characters remain. So
// a byte outside all of these at P rules P out. "^" first allows the anchor alone.
void TMatchAccelerators::BuildLead() {
    if (FPrefix.Length >= 2) return SetPrefixEnds();
    if (!(FOn & acLeadBytes)) return;
    if (FCodeLength > 0 && Byte(1) == opStart) {
        FLead = ldAnchor;
        return;
    }
    TByteSet first{};
    for (int item = 1; item <= FCodeLength;) {
        const bool star = Byte(item) == opStar;
        const int plain = star ? item + 1 : item;
        const int length = plain <= FCodeLength ? ItemLengthOrZero(FCode, plain) : 0;
        if (length > 0 && !star && Byte(plain) == opEnd) return SetLeadBytes(first);
        if (length == 0 || !IsRepeatable(static_cast<char>(Byte(plain))))
            return; // unusual layout: try every position and let the matcher judge
        first |= ItemBytes(plain);
        if (!star) return SetLeadBytes(first);
        item = plain + length;
    }
    // Only repeated items: the empty string matches at the first position.
}

void TMatchAccelerators::SetPrefixEnds() {
    FLead = ldPrefixEnds;
    const unsigned char ends[2] = {Byte(2), Byte(2 * FPrefix.Length)};
    for (int i = 0; i < 2; ++i) {
        const bool fold = !FMatchCase && OtherCase(ends[i]) != ends[i];
        FEndFold[i] = fold ? 0x20 : 0;
        FEndBytes[i] = ends[i] | FEndFold[i];
    }
}

void TMatchAccelerators::SetLeadBytes(const TByteSet& bytes) {
    const int count = bytes.CountUpTo(3);
    if (count == 0) {
        FLead = ldNowhere;
    } else if (count <= 2) {
        FLead = count == 1 ? ldByte : ldBytePair;
        int n = 0;
        for (int b = 0; b < 256; ++b)
            if (bytes[static_cast<unsigned char>(b)]) FLeadBytes[n++] = static_cast<unsigned char>(b);
    } else if (!bytes.All()) {
        FLead = ldTable;
        FLeadTable = bytes;
    }
}

// ---- Using what was learned.

int TMatchAccelerators::RunEnd(const TMatchText& text, int pos, int item) const {
    if (!(FOn & acRunScans)) return 0;
    const unsigned char op = Byte(item);
    if (op == opAny) return text.Length + 1;
    int q = pos;
    if (op == opLiteral) {
        const unsigned char c = Byte(item + 1);
        const unsigned char other = FMatchCase ? c : OtherCase(c);
        while (q <= text.Length && (text.At(q) == c || text.At(q) == other)) ++q;
        return q;
    }
    if (const TByteSet* table = (op == opSet || op == opNotSet) ? SetTable(item + 1) : nullptr) {
        const bool member = op == opSet;
        while (q <= text.Length && (*table)[text.At(q)] == member) ++q;
        return q;
    }
    return 0;
}

// Whether each byte that every match holds occurs from start on, in either case where case
// is ignored. Each look stops at the first occurrence, which a match would reach anyway.
bool TMatchAccelerators::RequiredBytesPresent(const TMatchText& text, int start) const {
    const auto size = static_cast<std::size_t>(text.Length - start + 1);
    const char* from = text.Data + start - 1;
    for (int i = 0; i < FRequiredCount; ++i) {
        const unsigned char b = FRequired[i];
        const unsigned char other = FMatchCase ? b : OtherCase(b);
        if (!std::memchr(from, b, size) && (other == b || !std::memchr(from, other, size))) return false;
    }
    return true;
}

// Eight bytes at a time where the prefix is that long, the last word overlapping the one
// before it; a byte matches where (byte | Fold) equals the prefix byte.
bool TMatchAccelerators::PrefixAt(const TMatchText& text, int pos) const {
    const char* at = text.Data + pos - 1;
    const int n = FPrefix.Length;
    if (n < 8) {
        for (int i = 0; i < n; ++i)
            if ((static_cast<unsigned char>(at[i]) | FPrefix.Fold[i]) != FPrefix.Bytes[i]) return false;
        return true;
    }
    for (int i = 0;; i += 8) {
        i = std::min(i, n - 8);
        std::uint64_t bytes, fold, prefix;
        std::memcpy(&bytes, at + i, 8);
        std::memcpy(&fold, FPrefix.Fold + i, 8);
        std::memcpy(&prefix, FPrefix.Bytes + i, 8);
        if ((bytes | fold) != prefix) return false;
        if (i == n - 8) return true;
    }
}

// ---- The candidate scan. For two lead bytes it remembers where each occurs next, so the
// text is scanned once for each.

int TCandidateScan::Next(int from) {
    if (from > FText.Length) return 0;
    switch (FAccelerators.FLead) {
    case TMatchAccelerators::ldEverywhere:
        return from;
    case TMatchAccelerators::ldAnchor:
        return FText.AnchorPos >= from && FText.AnchorPos <= FText.Length ? FText.AnchorPos : 0;
    case TMatchAccelerators::ldNowhere:
        return 0;
    case TMatchAccelerators::ldTable:
        return NextInTable(from);
    case TMatchAccelerators::ldByte:
        return Found(Occurrence(FAccelerators.FLeadBytes[0], from));
    case TMatchAccelerators::ldPrefixEnds:
        return NextWithPrefixEnds(from);
    default:
        return NextOfPair(from);
    }
}

int TCandidateScan::NextInTable(int from) const {
    for (int p = from; p <= FText.Length; ++p)
        if (FAccelerators.FLeadTable[FText.At(p)]) return p;
    return 0;
}

// Where byte b occurs first at or after from, or Length + 1.
int TCandidateScan::Occurrence(unsigned char b, int from) const {
    const void* found =
        std::memchr(FText.Data + from - 1, b, static_cast<std::size_t>(FText.Length - from + 1));
    return found ? static_cast<int>(static_cast<const char*>(found) - FText.Data) + 1 : FText.Length + 1;
}

int TCandidateScan::NextOfPair(int from) {
    for (int i = 0; i < 2; ++i)
        if (FKnown[i] < from) FKnown[i] = Occurrence(FAccelerators.FLeadBytes[i], from);
    return Found(std::min(FKnown[0], FKnown[1]));
}

int TCandidateScan::Found(int pos) const { return pos <= FText.Length ? pos : 0; }

// The first start at or after from where the whole literal prefix stands. Starts are
// sifted by the prefix's first and last bytes, many at a time where the vector scan is on.
int TCandidateScan::NextWithPrefixEnds(int from) const {
    const int span = FAccelerators.FPrefix.Length - 1;
    const int last = FText.Length - span; // the last start at which the prefix fits
    int p = from;
    if (FAccelerators.FOn & acVectorScan) {
#ifdef HALVIX_WIDE_SCAN
        static const bool wide = __builtin_cpu_supports("avx2");
        if (wide)
            if (const int candidate = ScanWide(p, last); candidate != 0) return candidate;
#endif
#ifdef __SSE2__
        if (const int candidate = ScanSse(p, last); candidate != 0) return candidate;
#endif
    }
    const auto* data = reinterpret_cast<const unsigned char*>(FText.Data);
    for (; p <= last; ++p)
        if (IsEnd(0, data[p - 1]) && IsEnd(1, data[p - 1 + span]) && FAccelerators.PrefixAt(FText, p))
            return p;
    return 0;
}

#ifdef HALVIX_WIDE_SCAN
// The first start from p on, up to the last whole block of 64 before last, where the
// prefix stands; or 0, with p on the first start not yet looked at.
__attribute__((target("avx2"))) int TCandidateScan::ScanWide(int& p, int last) const {
    const auto* data = reinterpret_cast<const unsigned char*>(FText.Data);
    const int span = FAccelerators.FPrefix.Length - 1;
    const __m256i first = _mm256_set1_epi8(static_cast<char>(FAccelerators.FEndBytes[0]));
    const __m256i second = _mm256_set1_epi8(static_cast<char>(FAccelerators.FEndBytes[1]));
    const __m256i firstFold = _mm256_set1_epi8(static_cast<char>(FAccelerators.FEndFold[0]));
    const __m256i secondFold = _mm256_set1_epi8(static_cast<char>(FAccelerators.FEndFold[1]));
    for (; p + 63 <= last; p += 64) {
        const auto* at = reinterpret_cast<const __m256i*>(data + p - 1);
        const auto* end = reinterpret_cast<const __m256i*>(data + p - 1 + span);
        const __m256i low =
            _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(_mm256_loadu_si256(at), firstFold), first),
                             _mm256_cmpeq_epi8(_mm256_or_si256(_mm256_loadu_si256(end), secondFold), second));
        const __m256i high = _mm256_and_si256(
            _mm256_cmpeq_epi8(_mm256_or_si256(_mm256_loadu_si256(at + 1), firstFold), first),
            _mm256_cmpeq_epi8(_mm256_or_si256(_mm256_loadu_si256(end + 1), secondFold), second));
        std::uint64_t mask =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(high))) << 32;
        for (; mask != 0; mask &= mask - 1)
            if (const int candidate = p + std::countr_zero(mask); FAccelerators.PrefixAt(FText, candidate))
                return candidate;
    }
    return 0;
}
#endif

#ifdef __SSE2__
// As ScanWide, 32 starts at a time.
int TCandidateScan::ScanSse(int& p, int last) const {
    for (; p + 31 <= last; p += 32)
        for (unsigned mask = EndsMask(p) | EndsMask(p + 16) << 16; mask != 0; mask &= mask - 1)
            if (const int candidate = p + std::countr_zero(mask); FAccelerators.PrefixAt(FText, candidate))
                return candidate;
    return 0;
}

// Bit i tells whether the start p + i has both ends of the prefix.
unsigned TCandidateScan::EndsMask(int p) const {
    const auto* at = reinterpret_cast<const __m128i*>(FText.Data + p - 1);
    const auto* end = reinterpret_cast<const __m128i*>(FText.Data + p - 1 + FAccelerators.FPrefix.Length - 1);
    const __m128i a =
        _mm_or_si128(_mm_loadu_si128(at), _mm_set1_epi8(static_cast<char>(FAccelerators.FEndFold[0])));
    const __m128i b =
        _mm_or_si128(_mm_loadu_si128(end), _mm_set1_epi8(static_cast<char>(FAccelerators.FEndFold[1])));
    const __m128i both =
        _mm_and_si128(_mm_cmpeq_epi8(a, _mm_set1_epi8(static_cast<char>(FAccelerators.FEndBytes[0]))),
                      _mm_cmpeq_epi8(b, _mm_set1_epi8(static_cast<char>(FAccelerators.FEndBytes[1]))));
    return static_cast<unsigned>(_mm_movemask_epi8(both));
}
#endif

} // namespace halvix
