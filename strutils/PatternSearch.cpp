// Finding the first match: the engine is tried at each start position in turn, except
// where the first character a match needs cannot be there. Those positions are skipped
// with memchr or a byte table; the tables are built once per compiled pattern.
#include "strutils/PatternItems.h"
#include "strutils/PatternMatcher.h"

#include <algorithm>
#include <cstring>

namespace halvix {

namespace {

unsigned char OtherCase(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - ('a' - 'A'));
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + ('a' - 'A'));
    return c;
}

} // namespace

TPatternMatcher::TPatternMatcher(std::string_view compiled, bool MatchCase)
    : Code(compiled), CodeLength(CheckedLength(compiled, "The compiled pattern")), MatchCase(MatchCase)
{
    BuildSetTables();
    BuildLead();
}

// The item's length, or 0 when it is malformed: preparing tables never raises, so a bad
// item raises only where the matcher meets it.
int TPatternMatcher::WellFormedLength(int item) const
{
    return ItemLengthOrZero(Code, item);
}

// Every byte that equals a member under the case flag.
TByteSet TPatternMatcher::SetMembers(int countPos) const
{
    TByteSet members;
    const int count = Byte(countPos);
    for (int k = countPos + 1; k <= countPos + count; ++k) {
        members.set(Byte(k));
        if (!MatchCase)
            members.set(OtherCase(Byte(k)));
    }
    return members;
}

void TPatternMatcher::BuildSetTables()
{
    for (int item = 1; item <= CodeLength && SetTableCount < MaxSetTables;) {
        const int length = WellFormedLength(item);
        if (length == 0)
            return;
        if (Byte(item) == opSet || Byte(item) == opNotSet)
            SetTables[SetTableCount++] = {item + 1, SetMembers(item + 1)};
        item += length;
    }
}

// The bytes that a repeatable item consumes.
TByteSet TPatternMatcher::ItemBytes(int item) const
{
    TByteSet bytes;
    switch (Byte(item)) {
    case opLiteral:
        bytes.set(Byte(item + 1));
        if (!MatchCase)
            bytes.set(OtherCase(Byte(item + 1)));
        return bytes;
    case opSet: return SetMembers(item + 1);
    case opNotSet: return ~SetMembers(item + 1);
    default: return bytes.set(); // "."
    }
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
    TByteSet first;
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

void TPatternMatcher::SetLeadBytes(const TByteSet& bytes)
{
    const std::size_t count = bytes.count();
    if (count == 0) {
        Lead = ldNowhere;
    } else if (count <= 2) {
        Lead = count == 1 ? ldByte : ldBytePair;
        int n = 0;
        for (int b = 0; b < 256; ++b)
            if (bytes[static_cast<std::size_t>(b)])
                LeadBytes[n++] = static_cast<unsigned char>(b);
    } else if (count < 256) {
        Lead = ldTable;
        LeadTable = bytes;
    }
}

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

    const TPatternMatcher& M;
    const TMatchText& Text;
    int Known[2] = {0, 0}; // next occurrence of each lead byte found so far
};

int TPatternMatcher::Find(const TMatchText& text, int start, int& length) const
{
    length = 0;
    if (start < 1 || start > text.Length)
        return 0;
    TCandidateScan scan(*this, text);
    for (int p = scan.Next(start); p != 0; p = scan.Next(p + 1)) {
        if (const int end = MatchHere(text, p, 1); end > 0) {
            length = end - p;
            return p;
        }
    }
    return 0;
}

} // namespace halvix
