// What the matcher learns about a compiled pattern before searching, in one walk over its
// items: whether they are well formed, a byte table per set, the repetitions whose characters
// are never worth giving back; then the bytes and the literal prefix a match begins with.
// Preparing never raises: a malformed item raises only where the matcher meets it.
#include "strutils/PatternItems.h"
#include "strutils/PatternMatcher.h"

namespace halvix {

TPatternMatcher::TPatternMatcher(std::string_view compiled, bool MatchCase, int firstItem)
    : Code(compiled), CodeLength(CheckedLength(compiled, "The compiled pattern")), MatchCase(MatchCase)
{
    BuildPrefix();
    // Literal items are whole and need no table, so a walk from 1 begins after the prefix.
    const int walkFrom = firstItem == 1 ? PrefixEnd : firstItem;
    WellFormed = WalkItems(walkFrom);
    if (WellFormed)
        MarkPossessiveStars(walkFrom);
    // The required bytes may end a search only where nothing else could: a malformed item or
    // too many repetitions raise where they are met, and without "*" no search backtracks.
    if (!WellFormed || StarCount == 0 || StarCount > MaxStarDepth)
        RequiredCount = 0;
    BuildLead();
}

// The item's length, or 0 when it is malformed.
int TPatternMatcher::WellFormedLength(int item) const
{
    return ItemLengthOrZero(Code, item);
}

// One walk from the first item: checks the layout, builds the set tables, counts the "*"s,
// and notes the required bytes. Returns whether every item met is well formed.
bool TPatternMatcher::WalkItems(int firstItem)
{
    if (firstItem < 1)
        return false;
    int previous = 0;
    for (int item = firstItem; item <= CodeLength;) {
        const int length = WellFormedLength(item);
        if (length == 0)
            return false;
        const unsigned char op = Byte(item);
        if (op == opStar && (item == CodeLength || !IsRepeatable(static_cast<char>(Byte(item + 1)))))
            return false;
        if ((op == opSet || op == opNotSet) && SetTableCount < MaxSetTables)
            SetTables[SetTableCount++] = {item + 1, SetMembers(item + 1)};
        if (op == opStar)
            ++StarCount;
        if (op == opLiteral && (previous == 0 || Byte(previous) != opStar))
            AddRequired(Byte(item + 1));
        previous = item;
        item += length;
    }
    return true;
}

// Keeps a literal byte that every match holds, up to MaxRequired different ones.
void TPatternMatcher::AddRequired(unsigned char c)
{
    for (int i = 0; i < RequiredCount; ++i)
        if (Required[i] == c || (!MatchCase && OtherCase(Required[i]) == c))
            return;
    if (RequiredCount < MaxRequired)
        Required[RequiredCount++] = c;
}

// Every byte that equals a member under the case flag. Members are taken in runs of
// consecutive bytes, as ranges expand to, and case is folded on the whole table at once.
TByteSet TPatternMatcher::SetMembers(int countPos) const
{
    TByteSet members{};
    const int last = countPos + Byte(countPos);
    for (int k = countPos + 1; k <= last; ++k) {
        const int lo = Byte(k);
        while (k < last && Byte(k + 1) == Byte(k) + 1)
            ++k;
        members.AddRange(lo, Byte(k));
    }
    if (!MatchCase)
        members.FoldCase();
    return members;
}

// The bytes that a one-character item consumes.
TByteSet TPatternMatcher::ItemBytes(int item) const
{
    TByteSet bytes{};
    switch (Byte(item)) {
    case opLiteral:
        bytes.AddRange(Byte(item + 1), Byte(item + 1));
        if (!MatchCase)
            bytes.FoldCase();
        return bytes;
    case opSet: case opNotSet: {
        const TByteSet* table = SetTable(item + 1);
        bytes = table ? *table : SetMembers(item + 1);
        return Byte(item) == opSet ? bytes : ~bytes;
    }
    default: return ~bytes; // "."
    }
}

// Locals rather than members in the loop: the byte stores could otherwise alias them.
void TPatternMatcher::BuildPrefix()
{
    const auto* code = reinterpret_cast<const unsigned char*>(Code.data());
    const int size = CodeLength;
    const bool ignoreCase = !MatchCase;
    int length = 0;
    int item = 1;
    for (; length < MaxPrefix && item < size && code[item - 1] == opLiteral; item += 2, ++length) {
        const unsigned char c = code[item];
        const bool letter = static_cast<unsigned char>((c | 0x20) - 'a') < 26;
        const auto fold = static_cast<unsigned char>((ignoreCase & letter) << 5); // 0x20 or 0
        PrefixFold[length] = fold;
        Prefix[length] = c | fold;
    }
    PrefixLength = length;
    PrefixEnd = item;
}

// A match at a position P within the text begins with the repeated items of the leading
// "*"s or with the first plain item; a "$" there cannot hold while characters remain. So
// a byte outside all of these at P rules P out. "^" first allows the anchor alone.
void TPatternMatcher::BuildLead()
{
    if (CodeLength > 0 && Byte(1) == opStart) {
        Lead = ldAnchor;
        return;
    }
    if (PrefixLength >= 2)
        return SetPrefixEnds();
    if (PrefixLength == 1) {
        const unsigned char c = Byte(2);
        LeadBytes[0] = c;
        LeadBytes[1] = OtherCase(c);
        Lead = MatchCase || LeadBytes[1] == c ? ldByte : ldBytePair;
        return;
    }
    TByteSet first{};
    for (int item = 1; item <= CodeLength;) {
        const bool star = Byte(item) == opStar;
        const int plain = star ? item + 1 : item;
        const int length = plain <= CodeLength ? WellFormedLength(plain) : 0;
        if (length > 0 && !star && Byte(plain) == opEnd)
            return SetLeadBytes(first);
        if (length == 0 || !IsRepeatable(static_cast<char>(Byte(plain))))
            return; // unusual layout: try every position and let the matcher judge
        first |= ItemBytes(plain);
        if (!star)
            return SetLeadBytes(first);
        item = plain + length;
    }
    // Only repeated items: the empty string matches at the first position.
}

void TPatternMatcher::SetPrefixEnds()
{
    Lead = ldPrefixEnds;
    const unsigned char ends[2] = {Byte(2), Byte(2 * PrefixLength)};
    for (int i = 0; i < 2; ++i) {
        const bool fold = !MatchCase && OtherCase(ends[i]) != ends[i];
        EndFold[i] = fold ? 0x20 : 0;
        EndBytes[i] = ends[i] | EndFold[i];
    }
}

void TPatternMatcher::SetLeadBytes(const TByteSet& bytes)
{
    const int count = bytes.CountUpTo(3);
    if (count == 0) {
        Lead = ldNowhere;
    } else if (count <= 2) {
        Lead = count == 1 ? ldByte : ldBytePair;
        int n = 0;
        for (int b = 0; b < 256; ++b)
            if (bytes[static_cast<unsigned char>(b)])
                LeadBytes[n++] = static_cast<unsigned char>(b);
    } else if (!bytes.All()) {
        Lead = ldTable;
        LeadTable = bytes;
    }
}

// Marks the possessive "*"s among the items from firstItem on, which are well formed.
void TPatternMatcher::MarkPossessiveStars(int firstItem)
{
    for (int item = firstItem; item <= CodeLength && item < MaxMarkedStar; item += KnownLength(item))
        if (Byte(item) == opStar)
            MarkIfPossessive(item, item + 1 + KnownLength(item + 1));
}

// The bytes that can begin a match of the items from `item` on, at a place where the text
// is not used up: the repeated items up to and including the first plain item ("$" adds
// nothing, as it holds only at the end). False when the items can match the empty string
// there, so that any byte may follow.
bool TPatternMatcher::FirstBytes(int item, TByteSet& bytes) const
{
    bytes = TByteSet{};
    for (; item <= CodeLength;) {
        const bool star = Byte(item) == opStar;
        const int plain = star ? item + 1 : item;
        if (Byte(plain) == opEnd)
            return true;
        bytes |= ItemBytes(plain);
        if (!star)
            return true;
        item = plain + KnownLength(plain);
    }
    return false;
}

// After the greedy pass of a "*", every character given back is one the repeated item
// took, and the rest would have to begin with it. When no such byte can begin the rest
// (which may itself start with further "*"s), giving back is useless.
void TPatternMatcher::MarkIfPossessive(int star, int rest)
{
    TByteSet first;
    if (FirstBytes(rest, first) && !ItemBytes(star + 1).Meets(first))
        PossessiveStars.set(static_cast<std::size_t>(star));
}

} // namespace halvix
