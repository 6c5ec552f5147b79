// Everything the matcher does to go faster than its plain algorithm, in one place: what it
// learns once per compiled pattern and the scans that use it. Each accelerator has a plain
// path beside it and can be switched off on its own; none changes a result, nor which
// malformed item raises. Each is justified by a line of bench/strutils_bench.cpp that runs
// the shape it speeds up with and without it ("Accel/..."):
//   acSetTables    a byte table per set item, in place of a walk over its members
//   acRunScans     the run of a repeated literal or tabled set taken in a tight loop
//   acLeadBytes    start positions sifted by the bytes a match can begin with (memchr, a table)
//   acPrefix       the literal prefix compared in one go, starts sifted by both of its ends
//   acVectorScan   that sifting done 32 starts at a time (SSE2), or 64 (AVX2)
//   acRequired     a search that ends at once when the text lacks a literal every match holds
//   acPossessive   a repetition that gives nothing back where giving back cannot help
//   acStarSkip     after a leading "*" failed, the starts inside its run are skipped
#pragma once

#include "strutils/ByteSet.h"
#include "strutils/PatternItems.h"

#include <bitset>
#include <string_view>

// Where the compiler can build AVX2 code for one function, the prefix scan takes 64 starts
// at a time on processors that have it.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define HALVIX_WIDE_SCAN 1
#endif

namespace halvix {

struct TMatchText;

enum TAccelerator : unsigned {
    acSetTables = 1u << 0,
    acRunScans = 1u << 1,
    acLeadBytes = 1u << 2,
    acPrefix = 1u << 3,
    acVectorScan = 1u << 4,
    acRequired = 1u << 5,
    acPossessive = 1u << 6,
    acStarSkip = 1u << 7,
    acAll = (1u << 8) - 1,
};

// The accelerators that matchers made from now on use (a mask of TAccelerator); all of
// them unless a test or a benchmark asks otherwise. Matchers already made keep theirs.
void SetMatchAccelerators(unsigned enabled);
unsigned MatchAccelerators();

class TMatchAccelerators {
public:
    // Learns the compiled pattern from firstItem on. wellFormed and stars come from the
    // matcher's own walk over the same items: the layout holds, and how many "*" it met.
    TMatchAccelerators(std::string_view code, bool matchCase, int firstItem, bool wellFormed, int stars,
                       unsigned enabled);

    unsigned Enabled() const { return FOn; }

    // The byte table of the set whose count byte is at countPos, or null: walk its members.
    // Inline, since every set item tested asks for it.
    const TByteSet* SetTable(int countPos) const {
        for (int i = 0; i < FSetTableCount; ++i)
            if (FSetTables[i].CountPos == countPos) return &FSetTables[i].Members;
        return nullptr;
    }
    // The end of the longest run of the repeated item from pos on, or 0 when there is no
    // faster way than testing the item at each position.
    int RunEnd(const TMatchText& text, int pos, int item) const;
    // Whether the "*" at star never needs to give back characters.
    bool Possessive(int star) const {
        return star < MaxMarkedStar && FPossessiveStars[static_cast<std::size_t>(star)];
    }
    // False when the text from start on lacks a byte that every match holds.
    bool RequiredBytesPresent(const TMatchText& text, int start) const;
    // Whether a leading "*" that failed from pos to its run's end rules out the starts inside.
    bool SkipsStarRun() const { return (FOn & acStarSkip) != 0; }

    // The literal bytes the pattern begins with, compared together: their count (0 when not
    // used) and the item after them.
    int PrefixLength() const { return FPrefix.Length; }
    int PrefixEnd() const { return FPrefix.End; }
    bool PrefixAt(const TMatchText& text, int pos) const;
    // Whether the candidate scan has already seen the whole prefix at each start it yields.
    bool ScanSeesPrefix() const { return FLead == ldPrefixEnds; }

private:
    // How start positions are chosen: the bytes a match can begin with, when they are few.
    // ldPrefixEnds: the first and the last byte of the literal prefix, tested together.
    enum TLead { ldEverywhere, ldAnchor, ldNowhere, ldByte, ldBytePair, ldTable, ldPrefixEnds };
    struct TSetTable {
        int CountPos;
        TByteSet Members;
    };
    // A letter whose case is ignored is kept in lower case with a fold of 0x20, which turns
    // either case of it, and nothing else, into that lower case.
    struct TPrefix {
        static constexpr int MaxLength = 32;
        unsigned char Bytes[MaxLength];
        unsigned char Fold[MaxLength];
        int Length = 0;
        int End = 1;
    };
    static constexpr int MaxSetTables = 8;
    static constexpr int MaxMarkedStar = 256;
    static constexpr int MaxRequired = 4;
    friend class TCandidateScan;

    unsigned char Byte(int pos) const { return static_cast<unsigned char>(FCode[pos - 1]); }
    int KnownLength(int item) const { return KnownItemLength(FCode, item); }
    void BuildPrefix();
    void LearnItems(int firstItem);
    void AddRequired(unsigned char c);
    TByteSet SetMembers(int countPos) const;
    TByteSet ItemBytes(int item) const;
    void MarkPossessiveStars(int firstItem);
    bool FirstBytes(int item, TByteSet& bytes) const;
    void MarkIfPossessive(int star, int rest);
    void BuildLead();
    void SetLeadBytes(const TByteSet& bytes);
    void SetPrefixEnds();

    std::string_view FCode;
    int FCodeLength;
    bool FMatchCase;
    unsigned FOn;
    TSetTable FSetTables[MaxSetTables];
    int FSetTableCount = 0;
    TLead FLead = ldEverywhere;
    unsigned char FLeadBytes[2] = {0, 0};
    TByteSet FLeadTable;
    // For ldPrefixEnds: a byte matches end i when (byte | EndFold[i]) == EndBytes[i]; EndFold
    // is 0x20 for a letter whose case is ignored and 0 otherwise.
    unsigned char FEndBytes[2] = {0, 0};
    unsigned char FEndFold[2] = {0, 0};
    TPrefix FPrefix;
    // Bytes that every match holds somewhere (literals after the prefix that no "*" repeats).
    unsigned char FRequired[MaxRequired] = {};
    int FRequiredCount = 0;
    // "*" items (by position) whose repeated item never takes a byte that could begin the
    // rest of the pattern: characters given back cannot let the rest match.
    std::bitset<MaxMarkedStar> FPossessiveStars;
};

// Walks the candidate start positions of one search in ascending order: every position on
// the plain path, else only where the lead bytes or both ends of the prefix stand.
class TCandidateScan {
public:
    TCandidateScan(const TMatchAccelerators& accelerators, const TMatchText& text)
        : FAccelerators(accelerators), FText(text) {}

    // The first candidate at or after from, or 0 when none is left.
    int Next(int from);

private:
    int NextInTable(int from) const;
    int Occurrence(unsigned char b, int from) const;
    int NextOfPair(int from);
    int Found(int pos) const;
    bool IsEnd(int i, unsigned char c) const {
        return (c | FAccelerators.FEndFold[i]) == FAccelerators.FEndBytes[i];
    }
    int NextWithPrefixEnds(int from) const;
#ifdef HALVIX_WIDE_SCAN
    __attribute__((target("avx2"))) int ScanWide(int& p, int last) const;
#endif
#ifdef __SSE2__
    int ScanSse(int& p, int last) const;
    unsigned EndsMask(int p) const;
#endif

    const TMatchAccelerators& FAccelerators;
    const TMatchText& FText;
    int FKnown[2] = {0, 0}; // next occurrence of each lead byte found so far
};

} // namespace halvix
