// The engine behind FindPattern, MatchHere and MatchItem: a backtracking matcher over a
// compiled pattern (PatternItems.h) and a view of the text. It allocates nothing. Tables
// built once per compiled pattern (set membership, the bytes a match can start with) only
// save work: they never change a result, nor which malformed item raises.
#pragma once

#include <bitset>
#include <string>
#include <string_view>

namespace halvix {

using TByteSet = std::bitset<256>;

// The text being searched, positions 1..Length. "^" holds only at AnchorPos: 1 for a whole
// text; in a replacement, the resume point while the working text holds nothing before it;
// 0 where it can hold nowhere.
struct TMatchText {
    const char* Data;
    int Length;
    int AnchorPos;

    unsigned char At(int pos) const { return static_cast<unsigned char>(Data[pos - 1]); }
};

// The size of a text or compiled pattern as a position count; raises when int cannot hold it.
int CheckedLength(std::string_view s, const char* what);

// A whole string as a text to search; raises when it is too long for int positions.
TMatchText WholeText(const std::string& text);

// A nested "*" per level of recursion: deeper than this raises instead of exhausting the stack.
constexpr int MaxStarDepth = 1000;

// Raises the matcher's error for a compiled pattern the compiler cannot have made.
[[noreturn]] void RaiseBadPattern();

// The length of the item at itemPos, or 0 when there is no whole known item there.
int ItemLengthOrZero(std::string_view compiled, int itemPos);
// The length of the item at itemPos, raising when it is unknown or runs past the end.
int CheckedItemLength(std::string_view compiled, int itemPos);

// Whether c is a member of the set whose count byte is at countPos, comparing with the
// members from the last back to the first. The caller has checked the item's bounds.
bool InSetLinear(unsigned char c, std::string_view compiled, int countPos, bool MatchCase);

class TPatternMatcher {
public:
    TPatternMatcher(std::string_view compiled, bool MatchCase);

    // The first position from start on where the pattern matches, or 0.
    int Find(const TMatchText& text, int start, int& length) const;
    // The end position of a match of the items from item on at pos, or 0. 1 <= pos <= Length + 1.
    int MatchHere(const TMatchText& text, int pos, int item, int depth = 0) const;
    // Tests the one item at item against the text at pos, advancing pos on success.
    bool MatchItem(const TMatchText& text, int& pos, int item) const;

private:
    // How start positions are chosen: the bytes a match can begin with, when they are few.
    enum TLead { ldEverywhere, ldAnchor, ldNowhere, ldByte, ldBytePair, ldTable };
    struct TSetTable {
        int CountPos;
        TByteSet Members;
    };
    static constexpr int MaxSetTables = 8;
    friend class TCandidateScan;

    unsigned char Byte(int pos) const { return static_cast<unsigned char>(Code[pos - 1]); }
    int ItemLength(int item) const { return CheckedItemLength(Code, item); }
    int WellFormedLength(int item) const;
    bool InSet(unsigned char c, int countPos) const;
    bool SameChar(unsigned char a, unsigned char b) const;
    int MatchStar(const TMatchText& text, int pos, int star, int depth) const;
    int GreedyEnd(const TMatchText& text, int pos, int item) const;
    TByteSet SetMembers(int countPos) const;
    TByteSet ItemBytes(int item) const;
    void BuildSetTables();
    void BuildLead();
    void SetLeadBytes(const TByteSet& bytes);

    std::string_view Code;
    int CodeLength;
    bool MatchCase;
    TSetTable SetTables[MaxSetTables];
    int SetTableCount = 0;
    TLead Lead = ldEverywhere;
    unsigned char LeadBytes[2] = {0, 0};
    TByteSet LeadTable;
};

} // namespace halvix
