// Matching a compiled pattern at one place in a text: items in turn, and at a "*" a
// greedy pass followed by backtracking, one nested MatchHere per "*". Also the public
// routines of the matcher, which check their positions before reaching the engine.
#include "strutils/PatternMatcher.h"

#include "strutils/MatcherCache.h"
#include "strutils/PatternItems.h"
#include "strutils/strutils.h"

#include <climits>

namespace halvix {

namespace {

unsigned char FoldCase(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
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

int TPatternMatcher::KnownLength(int item) const
{
    switch (Byte(item)) {
    case opLiteral: return 2;
    case opSet: case opNotSet: return 2 + Byte(item + 1);
    default: return 1;
    }
}

const TByteSet* TPatternMatcher::SetTable(int countPos) const
{
    for (int i = 0; i < SetTableCount; ++i)
        if (SetTables[i].CountPos == countPos)
            return &SetTables[i].Members;
    return nullptr;
}

bool TPatternMatcher::InSet(unsigned char c, int countPos) const
{
    if (const TByteSet* table = SetTable(countPos))
        return (*table)[c];
    return InSetLinear(c, Code, countPos, MatchCase);
}

bool TPatternMatcher::MatchItem(const TMatchText& text, int& pos, int item) const
{
    if (item < 1 || item > CodeLength)
        RaiseBadPattern();
    if (pos > text.Length)
        return Byte(item) == opEnd; // only "$" holds once the text is used up
    if (!WellFormed)
        ItemLength(item); // an item the compiler cannot have made raises here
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

// The position after the longest run of the repeated item from pos on. A literal, and a
// set with a table, are run through directly.
int TPatternMatcher::GreedyEnd(const TMatchText& text, int pos, int item) const
{
    const unsigned char op = Byte(item);
    if (op == opAny)
        return text.Length + 1;
    int q = pos;
    if (op == opLiteral) {
        const unsigned char c = Byte(item + 1);
        const unsigned char other = MatchCase ? c : OtherCase(c);
        while (q <= text.Length && (text.At(q) == c || text.At(q) == other))
            ++q;
        return q;
    }
    if (const TByteSet* table = (op == opSet || op == opNotSet) ? SetTable(item + 1) : nullptr) {
        const bool member = op == opSet;
        while (q <= text.Length && (*table)[text.At(q)] == member)
            ++q;
        return q;
    }
    while (q <= text.Length && MatchItem(text, q, item)) {
    }
    return q;
}

// With the failure bits on: the longest run of the repeated item from pos on, stopping
// before a position where this repetition is known to fail (the rest then fails from there
// to the run's end as well). Every position passed over is thus one not yet known to fail.
int TPatternMatcher::GreedyEndBeforeFailures(TSearch& search, int pos, int item, int depth) const
{
    int q = pos;
    while (q <= search.Text.Length && !search.Memo.Failed(depth, q + 1) && MatchItem(search.Text, q, item)) {
    }
    return q;
}

// The greedy pass, then the rest of the pattern from the longest run back to the shortest.
// greedyEnd tells the caller where the longest run ended. A failure is remembered for every
// position of the run, since entering the repetition there tries a part of the same ends.
int TPatternMatcher::MatchStar(TSearch& search, int pos, int star, int depth, int& greedyEnd) const
{
    const int repeated = star + 1;
    if (repeated > CodeLength || !IsRepeatable(static_cast<char>(Byte(repeated))))
        RaiseBadPattern(); // a "*" before "^" would loop forever: never made by the compiler
    const int rest = repeated + ItemLength(repeated);
    if (depth >= MaxStarDepth)
        throw Exception("The pattern has more than " + std::to_string(MaxStarDepth) + " repetitions");
    TFailureMemo& memo = search.Memo;
    greedyEnd = pos;
    if (memo.Failed(depth, pos))
        return 0;
    greedyEnd = memo.On() ? GreedyEndBeforeFailures(search, pos, repeated, depth) : GreedyEnd(search.Text, pos, repeated);
    memo.Spend(greedyEnd - pos + 1);
    const int shortest = Possessive(star) ? greedyEnd : pos;
    for (int q = greedyEnd; q >= shortest; --q)
        if (const int end = MatchHere(search, q, rest, depth + 1); end > 0)
            return end;
    memo.MarkFailed(depth, pos, greedyEnd);
    return 0;
}

int TPatternMatcher::MatchHere(TSearch& search, int pos, int item, int depth) const
{
    int greedyEnd = 0;
    while (item <= CodeLength) {
        if (Byte(item) == opStar)
            return MatchStar(search, pos, item, depth, greedyEnd);
        if (!MatchItem(search.Text, pos, item))
            return 0;
        item += ItemLength(item);
    }
    return pos;
}

TSearch TPatternMatcher::StartSearch(const TMatchText& text) const
{
    return {text, TFailureMemo(WellFormed ? StarCount : 0, text.Length)};
}

int TPatternMatcher::MatchHere(const TMatchText& text, int pos, int item) const
{
    TSearch search = StartSearch(text);
    search.Memo.SetFloor(pos);
    return MatchHere(search, pos, item, 0);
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
    return TPatternMatcher(compiled, MatchCase, itemPos).MatchItem(whole, textPos, itemPos);
}

int MatchHere(const std::string& text, int textPos, const std::string& compiled, int itemPos, bool MatchCase)
{
    const TMatchText whole = WholeText(text);
    if (itemPos < 1)
        RaiseBadPattern();
    if (textPos < 1 || textPos > whole.Length + 1)
        return 0;
    return TPatternMatcher(compiled, MatchCase, itemPos).MatchHere(whole, textPos, itemPos);
}

int FindPattern(const std::string& text, int start, const std::string& compiled, bool MatchCase, int& length)
{
    return CachedMatcher(compiled, MatchCase).Find(WholeText(text), start, length);
}

} // namespace halvix
