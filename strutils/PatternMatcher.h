// The engine behind FindPattern, MatchHere and MatchItem: a backtracking matcher over a
// compiled pattern (PatternItems.h) and a view of the text. What a search learns about
// failures (FailureMemo.h) keeps it linear; what the matcher learns once per compiled pattern
// to go faster (MatchAccelerators.h) only saves work. Neither changes a result, nor which
// malformed item raises.
#pragma once

#include "strutils/FailureMemo.h"
#include "strutils/MatchAccelerators.h"
#include "strutils/PatternItems.h"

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
inline unsigned char OtherCase(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - ('a' - 'A'));
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + ('a' - 'A'));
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
inline bool ItemFits(std::string_view compiled, int itemPos, int length) {
    return static_cast<long long>(itemPos) + length - 1 <= static_cast<long long>(compiled.size());
}

// The length of the item at itemPos, or 0 when there is no whole known item there.
inline int ItemLengthOrZero(std::string_view compiled, int itemPos) {
    if (itemPos < 1 || !ItemFits(compiled, itemPos, 1)) return 0;
    int length = 0;
    switch (compiled[itemPos - 1]) {
    case opLiteral:
        length = 2;
        break;
    case opAny:
    case opStart:
    case opEnd:
    case opStar:
        length = 1;
        break;
    case opSet:
    case opNotSet:
        if (ItemFits(compiled, itemPos, 2)) length = 2 + static_cast<unsigned char>(compiled[itemPos]);
        break;
    default:
        break;
    }
    return ItemFits(compiled, itemPos, length) ? length : 0;
}

// The length of the item at itemPos, raising when it is unknown or runs past the end.
int CheckedItemLength(std::string_view compiled, int itemPos);

// Whether c is a member of the set whose count byte is at countPos, comparing with the
// members from the last back to the first. The caller has checked the item's bounds.
bool InSetLinear(unsigned char c, std::string_view compiled, int countPos, bool matchCase);

class TPatternMatcher {
public:
    // firstItem is where the walks of this matcher begin: 1 for Find, or the item position
    // that MatchHere or MatchItem is asked about.
    TPatternMatcher(std::string_view compiled, bool matchCase, int firstItem = 1);

    // The first position from start on where the pattern matches, or 0.
    int Find(const TMatchText& text, int start, int& length) const;
    // The end position of a match of the items from item on at pos, or 0. 1 <= pos <= Length + 1.
    int MatchHere(const TMatchText& text, int pos, int item) const;
    // Tests the one item at item against the text at pos, advancing pos on success.
    bool MatchItem(const TMatchText& text, int& pos, int item) const;

    // The accelerators this matcher uses (a mask of TAccelerator).
    unsigned Accelerators() const { return FAccel.Enabled(); }

private:
    unsigned char Byte(int pos) const { return static_cast<unsigned char>(FCode[pos - 1]); }
    int ItemLength(int item) const {
        return FWellFormed ? KnownLength(item) : CheckedItemLength(FCode, item);
    }
    int KnownLength(int item) const { return KnownItemLength(FCode, item); }
    int CountStars(int firstItem) const;
    bool InSet(unsigned char c, int countPos) const;
    bool SameChar(unsigned char a, unsigned char b) const;
    TSearch StartSearch(const TMatchText& text) const;
    int MatchAt(TSearch& search, int pos, int& next) const;
    int MatchHere(TSearch& search, int pos, int item, int depth) const;
    int MatchStar(TSearch& search, int pos, int star, int depth, int& greedyEnd) const;
    int GreedyEnd(TSearch& search, int pos, int item, int depth) const;

    std::string_view FCode;
    int FCodeLength;
    bool FMatchCase;
    // The number of "*" items met when walking from the first item, or -1 when an item met
    // is malformed.
    int FStarCount;
    // Every item met when walking from the first item is known and whole, and every "*" is
    // followed by an item it can repeat: the walks need not check items again.
    bool FWellFormed;
    TMatchAccelerators FAccel;
};

} // namespace halvix
