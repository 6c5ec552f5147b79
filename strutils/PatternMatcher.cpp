// Matching a compiled pattern at one place in a text: items in turn, and at a "*" a
// greedy pass followed by backtracking, one nested MatchHere per "*". Also the public
// routines of the matcher, which check their positions before reaching the engine.
#include "strutils/PatternMatcher.h"

#include "strutils/PatternItems.h"
#include "strutils/strutils.h"

#include <climits>

namespace halvix {

namespace {

unsigned char FoldCase(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

// Whether the item at itemPos exists and fits: the precondition of a raw read of it.
bool ItemFits(std::string_view compiled, int itemPos, int length)
{
    return static_cast<long long>(itemPos) + length - 1 <= static_cast<long long>(compiled.size());
}

} // namespace

int CheckedLength(std::string_view s, const char* what)
{
    if (s.size() >= static_cast<std::size_t>(INT_MAX))
        throw Exception(std::string(what) + " is too long to search");
    return static_cast<int>(s.size());
}

void RaiseBadPattern()
{
    throw Exception("should never happen!");
}

TMatchText WholeText(const std::string& text)
{
    return {text.data(), CheckedLength(text, "The text"), 1};
}

int ItemLengthOrZero(std::string_view compiled, int itemPos)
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

int CheckedItemLength(std::string_view compiled, int itemPos)
{
    const int length = ItemLengthOrZero(compiled, itemPos);
    if (length == 0)
        RaiseBadPattern();
    return length;
}

bool InSetLinear(unsigned char c, std::string_view compiled, int countPos, bool MatchCase)
{
    const int count = static_cast<unsigned char>(compiled[countPos - 1]);
    for (int k = countPos + count; k > countPos; --k)
        if (SameChar(static_cast<char>(c), compiled[k - 1], MatchCase))
            return true;
    return false;
}

bool TPatternMatcher::SameChar(unsigned char a, unsigned char b) const
{
    return a == b || (!MatchCase && FoldCase(a) == FoldCase(b));
}

bool TPatternMatcher::InSet(unsigned char c, int countPos) const
{
    for (int i = 0; i < SetTableCount; ++i)
        if (SetTables[i].CountPos == countPos)
            return SetTables[i].Members[c];
    return InSetLinear(c, Code, countPos, MatchCase);
}

bool TPatternMatcher::MatchItem(const TMatchText& text, int& pos, int item) const
{
    if (item < 1 || item > CodeLength)
        RaiseBadPattern();
    if (pos > text.Length)
        return Byte(item) == opEnd; // only "$" holds once the text is used up
    ItemLength(item);               // an item the compiler cannot have made raises here
    const unsigned char c = text.At(pos);
    bool matched = false;
    switch (Byte(item)) {
    case opLiteral: matched = SameChar(c, Byte(item + 1)); break;
    case opAny: matched = true; break;
    case opStart: return pos == text.AnchorPos;
    case opSet: matched = InSet(c, item + 1); break;
    case opNotSet: matched = !InSet(c, item + 1); break;
    default: return false; // "$" while characters remain; "*" is taken by MatchHere
    }
    if (matched)
        ++pos;
    return matched;
}

// The position after the longest run of the repeated item from pos on.
int TPatternMatcher::GreedyEnd(const TMatchText& text, int pos, int item) const
{
    if (Byte(item) == opAny)
        return text.Length + 1;
    int q = pos;
    while (q <= text.Length && MatchItem(text, q, item)) {
    }
    return q;
}

int TPatternMatcher::MatchStar(const TMatchText& text, int pos, int star, int depth) const
{
    const int repeated = star + 1;
    if (repeated > CodeLength || !IsRepeatable(static_cast<char>(Byte(repeated))))
        RaiseBadPattern(); // a "*" before "^" would loop forever: never made by the compiler
    const int rest = repeated + ItemLength(repeated);
    if (depth >= MaxStarDepth)
        throw Exception("The pattern has more than " + std::to_string(MaxStarDepth) + " repetitions");
    for (int q = GreedyEnd(text, pos, repeated); q >= pos; --q)
        if (const int end = MatchHere(text, q, rest, depth + 1); end > 0)
            return end;
    return 0;
}

int TPatternMatcher::MatchHere(const TMatchText& text, int pos, int item, int depth) const
{
    while (item <= CodeLength) {
        if (Byte(item) == opStar)
            return MatchStar(text, pos, item, depth);
        if (!MatchItem(text, pos, item))
            return 0;
        item += ItemLength(item);
    }
    return pos;
}

// ---- Public routines: positions outside the text never match and never read it.

bool SameChar(char a, char b, bool MatchCase)
{
    const auto x = static_cast<unsigned char>(a);
    const auto y = static_cast<unsigned char>(b);
    return x == y || (!MatchCase && FoldCase(x) == FoldCase(y));
}

int ItemLength(const std::string& compiled, int itemPos)
{
    return CheckedItemLength(compiled, itemPos);
}

bool InSet(char c, const std::string& compiled, int countPos, bool MatchCase)
{
    if (countPos < 1 || !ItemFits(compiled, countPos, 1))
        RaiseBadPattern();
    if (!ItemFits(compiled, countPos, 1 + static_cast<unsigned char>(compiled[countPos - 1])))
        RaiseBadPattern();
    return InSetLinear(static_cast<unsigned char>(c), compiled, countPos, MatchCase);
}

bool MatchItem(const std::string& text, int& textPos, const std::string& compiled, int itemPos, bool MatchCase)
{
    const TMatchText whole = WholeText(text);
    if (textPos < 1 || textPos > whole.Length + 1)
        return false;
    return TPatternMatcher(compiled, MatchCase).MatchItem(whole, textPos, itemPos);
}

int MatchHere(const std::string& text, int textPos, const std::string& compiled, int itemPos, bool MatchCase)
{
    const TMatchText whole = WholeText(text);
    if (itemPos < 1)
        RaiseBadPattern();
    if (textPos < 1 || textPos > whole.Length + 1)
        return 0;
    return TPatternMatcher(compiled, MatchCase).MatchHere(whole, textPos, itemPos);
}

int FindPattern(const std::string& text, int start, const std::string& compiled, bool MatchCase, int& length)
{
    return TPatternMatcher(compiled, MatchCase).Find(WholeText(text), start, length);
}

} // namespace halvix
