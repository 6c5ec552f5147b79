// The engine behind FindPattern, MatchHere and MatchItem: a backtracking matcher over a
// compiled pattern (PatternItems.h) and a view of the text. What it learns once per compiled
// pattern (set tables, the bytes and literal prefix a match starts with, bytes every match
// holds, repetitions that need no backtracking) and what a search learns about failures
// (FailureMemo.h) only save work: they never change a result, nor which malformed item raises.
#pragma once

#include "strutils/ByteSet.h"
#include "strutils/FailureMemo.h"
#include "strutils/PatternItems.h"

#include <bitset>
#include <string>
#include <string_view>

namespace halvix {

// The text being searched, positions 1..Length. "^" holds only at AnchorPos: 1 for a whole
// text; in a replacement, the resume point while the working text holds nothing before it;
// 0 where it can hold nowhere.
struct TMatchText {
    const char* Data;
    int Length;
    int AnchorPos;

    unsigned char At(int pos) const { return static_cast<unsigned char>(Data[pos - 1]); }
};

// One search: its text and the failures it has learned (FailureMemo.h).
struct TSearch {
    const TMatchText& Text;
    TFailureMemo Memo;
};

// The other case of an ASCII letter; any other byte itself.
inline unsigned char OtherCase(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - ('a' - 'A'));
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + ('a' - 'A'));
    return c;
}

// The size of a text or compiled pattern as a position count; raises when int cannot hold it.
int CheckedLength(std::string_view s, const char* what);

// A whole string as a text to search; raises when it is too long for int positions.
TMatchText WholeText(const std::string& text);

// A nested "*" per level of recursion: deeper than this raises instead of exhausting the stack.
constexpr int MaxStarDepth = 1000;

// Raises the matcher's error for a compiled pattern the compiler cannot have made.
[[noreturn]] void RaiseBadPattern();

// Whether the item at itemPos exists and fits: the precondition of a raw read of it.
inline bool ItemFits(std::string_view compiled, int itemPos, int length)
{
    return static_cast<long long>(itemPos) + length - 1 <= static_cast<long long>(compiled.size());
}

// The length of the item at itemPos, or 0 when there is no whole known item there.
inline int ItemLengthOrZero(std::string_view compiled, int itemPos)
{
    if (itemPos < 1 || !ItemFits(compiled, itemPos, 1))
        return 0;
    int length = 0;
    switch (compiled[itemPos - 1]) {
    case opLiteral: length = 2; break;
    case opAny: case opStart: case opEnd: case opStar: length = 1; break;
    case opSet: case opNotSet:
        if (ItemFits(compiled, itemPos, 2))
            length = 2 + static_cast<unsigned char>(compiled[itemPos]);
        break;
    default: break;
    }
    return ItemFits(compiled, itemPos, length) ? length : 0;
}

// The length of the item at itemPos, raising when it is unknown or runs past the end.
int CheckedItemLength(std::string_view compiled, int itemPos);

// Whether c is a member of the set whose count byte is at countPos, comparing with the
// members from the last back to the first. The caller has checked the item's bounds.
bool InSetLinear(unsigned char c, std::string_view compiled, int countPos, bool MatchCase);

class TPatternMatcher {
public:
    // firstItem is where the walks of this matcher begin: 1 for Find, or the item position
    // that MatchHere or MatchItem is asked about.
    TPatternMatcher(std::string_view compiled, bool MatchCase, int firstItem = 1);

    // The first position from start on where the pattern matches, or 0.
    int Find(const TMatchText& text, int start, int& length) const;
    // The end position of a match of the items from item on at pos, or 0. 1 <= pos <= Length + 1.
    int MatchHere(const TMatchText& text, int pos, int item) const;
    // Tests the one item at item against the text at pos, advancing pos on success.
    bool MatchItem(const TMatchText& text, int& pos, int item) const;

private:
    // How start positions are chosen: the bytes a match can begin with, when they are few.
    // ldPrefixEnds: the first and the last byte of the literal prefix, tested together.
    enum TLead { ldEverywhere, ldAnchor, ldNowhere, ldByte, ldBytePair, ldTable, ldPrefixEnds };
    struct TSetTable {
        int CountPos;
        TByteSet Members;
    };
    static constexpr int MaxSetTables = 8;
    static constexpr int MaxPrefix = 32;
    static constexpr int MaxMarkedStar = 256;
    static constexpr int MaxRequired = 4;
    friend class TCandidateScan;

    unsigned char Byte(int pos) const { return static_cast<unsigned char>(Code[pos - 1]); }
    int ItemLength(int item) const { return WellFormed ? KnownLength(item) : CheckedItemLength(Code, item); }
    int KnownLength(int item) const;
    int WellFormedLength(int item) const;
    bool InSet(unsigned char c, int countPos) const;
    const TByteSet* SetTable(int countPos) const;
    bool SameChar(unsigned char a, unsigned char b) const;
    TSearch StartSearch(const TMatchText& text) const;
    int MatchHere(TSearch& search, int pos, int item, int depth) const;
    int MatchAt(TSearch& search, int pos, int& next) const;
    bool PrefixAt(const TMatchText& text, int pos) const;
    bool RequiredBytesPresent(const TMatchText& text, int start) const;
    int MatchStar(TSearch& search, int pos, int star, int depth, int& greedyEnd) const;
    int GreedyEnd(const TMatchText& text, int pos, int item) const;
    int GreedyEndBeforeFailures(TSearch& search, int pos, int item, int depth) const;
    bool Possessive(int star) const { return WellFormed && star < MaxMarkedStar && PossessiveStars[star]; }

    // Learning about the pattern once, before any search (PatternAnalysis.cpp).
    bool WalkItems(int firstItem);
    TByteSet SetMembers(int countPos) const;
    TByteSet ItemBytes(int item) const;
    void MarkPossessiveStars(int firstItem);
    bool FirstBytes(int item, TByteSet& bytes) const;
    void MarkIfPossessive(int star, int rest);
    void AddRequired(unsigned char c);
    void BuildPrefix();
    void BuildLead();
    void SetLeadBytes(const TByteSet& bytes);
    void SetPrefixEnds();

    std::string_view Code;
    int CodeLength;
    bool MatchCase;
    // Every item met when walking from the first item is known and whole, and every "*" is
    // followed by an item it can repeat: the walks need not check items again.
    bool WellFormed = false;
    TSetTable SetTables[MaxSetTables];
    int SetTableCount = 0;
    TLead Lead = ldEverywhere;
    unsigned char LeadBytes[2] = {0, 0};
    TByteSet LeadTable;
    // For ldPrefixEnds: a byte matches end i when (byte | EndFold[i]) == EndBytes[i]; EndFold
    // is 0x20 for a letter whose case is ignored, which the two cases of that letter alone
    // satisfy, and 0 otherwise.
    unsigned char EndBytes[2] = {0, 0};
    unsigned char EndFold[2] = {0, 0};
    // The literal bytes the pattern begins with, compared in one go at each start, and the
    // item after them. A letter whose case is ignored is kept in lower case with a fold of
    // 0x20, which turns either case of it, and nothing else, into that lower case.
    unsigned char Prefix[MaxPrefix];
    unsigned char PrefixFold[MaxPrefix];
    int PrefixLength = 0;
    int PrefixEnd = 1;
    // The number of "*" items met when walking from the first item.
    int StarCount = 0;
    // Bytes that every match holds somewhere (literals after the prefix that no "*" repeats):
    // a text that lacks one of them from the start on holds no match.
    unsigned char Required[MaxRequired] = {};
    int RequiredCount = 0;
    // "*" items (by position) whose repeated item never takes a byte that could begin the
    // rest of the pattern: characters given back cannot let the rest match, so only the
    // longest run is tried.
    std::bitset<MaxMarkedStar> PossessiveStars;
};

} // namespace halvix
