// Matching a compiled pattern: at each start position the items in turn, and at a "*" a
// greedy pass followed by backtracking, one nested MatchHere per "*". Failures remembered
// during a search (FailureMemo.h) keep every search linear. Where start positions, set
// lookups and runs can be had faster, the accelerators (MatchAccelerators.h) are asked
// first, and the plain step below is what they stand in for. Also the public routines of
// the matcher, which check their positions before reaching the engine.
#include "strutils/PatternMatcher.h"

#include "strutils/MatcherCache.h"
#include "strutils/PatternItems.h"
#include "strutils/strutils.h"

#include <climits>

namespace halvix {

namespace {

unsigned char FoldCase(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

} // namespace

int CheckedLength(std::string_view s, const char* what) {
    if (s.size() >= static_cast<std::size_t>(INT_MAX))
        throw Exception(std::string(what) + " is too long to search");
    return static_cast<int>(s.size());
}

void RaiseBadPattern() { throw Exception("should never happen!"); }

TMatchText WholeText(const std::string& text) { return {text.data(), CheckedLength(text, "The text"), 1}; }

int CheckedItemLength(std::string_view compiled, int itemPos) {
    const int length = ItemLengthOrZero(compiled, itemPos);
    if (length == 0) RaiseBadPattern();
    return length;
}

bool InSetLinear(unsigned char c, std::string_view compiled, int countPos, bool matchCase) {
    const int count = static_cast<unsigned char>(compiled[countPos - 1]);
    for (int k = countPos + count; k > countPos; --k)
        if (SameChar(static_cast<char>(c), compiled[k - 1], matchCase)) return true;
    return false;
}

// ---- Learning the pattern: one walk that checks the layout and counts the "*"s.

TPatternMatcher::TPatternMatcher(std::string_view compiled, bool matchCase, int firstItem)
    : FCode(compiled), FCodeLength(CheckedLength(compiled, "The compiled pattern")), FMatchCase(matchCase),
      FStarCount(CountStars(firstItem)), FWellFormed(FStarCount >= 0),
      FAccel(FCode, matchCase, firstItem, FWellFormed, FStarCount, MatchAccelerators()) {}

// The number of "*" items from firstItem on, or -1 when an item is unknown, runs past the
// end, or is a "*" without an item it can repeat.
int TPatternMatcher::CountStars(int firstItem) const {
    if (firstItem < 1) return -1;
    int stars = 0;
    for (int item = firstItem; item <= FCodeLength;) {
        const int length = ItemLengthOrZero(FCode, item);
        if (length == 0) return -1;
        if (Byte(item) == opStar) {
            if (item == FCodeLength || !IsRepeatable(static_cast<char>(Byte(item + 1)))) return -1;
            ++stars;
        }
        item += length;
    }
    return stars;
}

// ---- Matching one item.

bool TPatternMatcher::SameChar(unsigned char a, unsigned char b) const {
    return a == b || (!FMatchCase && FoldCase(a) == FoldCase(b));
}

bool TPatternMatcher::InSet(unsigned char c, int countPos) const {
    if (const TByteSet* table = FAccel.SetTable(countPos)) return (*table)[c];
    return InSetLinear(c, FCode, countPos, FMatchCase);
}

bool TPatternMatcher::MatchItem(const TMatchText& text, int& pos, int item) const {
    if (item < 1 || item > FCodeLength) RaiseBadPattern();
    if (pos > text.Length) return Byte(item) == opEnd; // only "$" holds once the text is used up
    if (!FWellFormed) ItemLength(item);                // an item the compiler cannot have made raises here
    const unsigned char c = text.At(pos);
    bool matched = false;
    switch (Byte(item)) {
    case opLiteral:
        matched = SameChar(c, Byte(item + 1));
        break;
    case opAny:
        matched = true;
        break;
    case opStart:
        return pos == text.AnchorPos;
    case opSet:
        matched = InSet(c, item + 1);
        break;
    case opNotSet:
        matched = !InSet(c, item + 1);
        break;
    default:
        return false; // "$" while characters remain; "*" is taken by MatchHere
    }
    if (matched) ++pos;
    return matched;
}

// ---- Matching from one position: items in turn, backtracking at each "*".

// The position after the longest run of the repeated item from pos on. With the failure
// bits on, the run stops before a position where this repetition is known to fail (the
// rest then fails from there to the run's end as well): every position passed over is one
// not yet known to fail.
int TPatternMatcher::GreedyEnd(TSearch& search, int pos, int item, int depth) const {
    if (!search.Memo.On())
        if (const int end = FAccel.RunEnd(search.Text, pos, item); end > 0) return end;
    int q = pos;
    while (q <= search.Text.Length && !search.Memo.Failed(depth, q + 1) && MatchItem(search.Text, q, item)) {
    }
    return q;
}

// The greedy pass, then the rest of the pattern from the longest run back to the shortest.
// greedyEnd tells the caller where the longest run ended. A failure is remembered for every
// position of the run, since entering the repetition there tries a part of the same ends.
int TPatternMatcher::MatchStar(TSearch& search, int pos, int star, int depth, int& greedyEnd) const {
    const int repeated = star + 1;
    if (repeated > FCodeLength || !IsRepeatable(static_cast<char>(Byte(repeated))))
        RaiseBadPattern(); // a "*" before "^" would loop forever: never made by the compiler
    const int rest = repeated + ItemLength(repeated);
    if (depth >= MaxStarDepth)
        throw Exception("The pattern has more than " + std::to_string(MaxStarDepth) + " repetitions");
    TFailureMemo& memo = search.Memo;
    greedyEnd = pos;
    if (memo.Failed(depth, pos)) return 0;
    greedyEnd = GreedyEnd(search, pos, repeated, depth);
    memo.Spend(greedyEnd - pos + 1);
    const int shortest = FAccel.Possessive(star) ? greedyEnd : pos;
    for (int q = greedyEnd; q >= shortest; --q)
        if (const int end = MatchHere(search, q, rest, depth + 1); end > 0) return end;
    memo.MarkFailed(depth, pos, greedyEnd);
    return 0;
}

int TPatternMatcher::MatchHere(TSearch& search, int pos, int item, int depth) const {
    int greedyEnd = 0;
    while (item <= FCodeLength) {
        if (Byte(item) == opStar) return MatchStar(search, pos, item, depth, greedyEnd);
        if (!MatchItem(search.Text, pos, item)) return 0;
        item += ItemLength(item);
    }
    return pos;
}

TSearch TPatternMatcher::StartSearch(const TMatchText& text) const {
    return {text, TFailureMemo(FWellFormed ? FStarCount : 0, text.Length)};
}

int TPatternMatcher::MatchHere(const TMatchText& text, int pos, int item) const {
    TSearch search = StartSearch(text);
    search.Memo.SetFloor(pos);
    return MatchHere(search, pos, item, 0);
}

// ---- Finding the first match: each start position in turn.

int TPatternMatcher::Find(const TMatchText& text, int start, int& length) const {
    length = 0;
    if (start < 1 || start > text.Length || !FAccel.RequiredBytesPresent(text, start)) return 0;
    TSearch search = StartSearch(text);
    TCandidateScan scan(FAccel, text); // every position, unless the accelerators rule some out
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

// MatchHere at pos from the first item. On failure, next is the first later start that
// may still match. A leading "*" that ran from pos to Q failed for every end from Q down
// to pos; a later start up to Q runs to the same Q and so could only try a part of those.
int TPatternMatcher::MatchAt(TSearch& search, int pos, int& next) const {
    const TMatchText& text = search.Text;
    if (FCodeLength > 0 && Byte(1) == opStar) {
        int greedyEnd = pos;
        const int end = MatchStar(search, pos, 1, 0, greedyEnd);
        if (FAccel.SkipsStarRun()) next = greedyEnd + 1;
        return end;
    }
    const int prefixLength = FAccel.PrefixLength();
    if (prefixLength == 0) return MatchHere(search, pos, 1, 0);
    // The literal prefix is compared in one go, and the items after it go on from there.
    if (pos > text.Length - prefixLength + 1) {
        next = text.Length + 1; // the prefix no longer fits, here or later
        return 0;
    }
    const bool prefixSeen = FAccel.ScanSeesPrefix();
    return prefixSeen || FAccel.PrefixAt(text, pos)
               ? MatchHere(search, pos + prefixLength, FAccel.PrefixEnd(), 0)
               : 0;
}

// ---- Public routines: positions outside the text never match and never read it.

bool SameChar(char a, char b, bool matchCase) {
    const auto x = static_cast<unsigned char>(a);
    const auto y = static_cast<unsigned char>(b);
    return x == y || (!matchCase && FoldCase(x) == FoldCase(y));
}

int ItemLength(const std::string& compiled, int itemPos) { return CheckedItemLength(compiled, itemPos); }

bool InSet(char c, const std::string& compiled, int countPos, bool matchCase) {
    if (countPos < 1 || !ItemFits(compiled, countPos, 1)) RaiseBadPattern();
    if (!ItemFits(compiled, countPos, 1 + static_cast<unsigned char>(compiled[countPos - 1])))
        RaiseBadPattern();
    return InSetLinear(static_cast<unsigned char>(c), compiled, countPos, matchCase);
}

bool MatchItem(const std::string& text, int& textPos, const std::string& compiled, int itemPos,
               bool matchCase) {
    const TMatchText whole = WholeText(text);
    if (textPos < 1 || textPos > whole.Length + 1) return false;
    return TPatternMatcher(compiled, matchCase, itemPos).MatchItem(whole, textPos, itemPos);
}

int MatchHere(const std::string& text, int textPos, const std::string& compiled, int itemPos,
              bool matchCase) {
    const TMatchText whole = WholeText(text);
    if (itemPos < 1) RaiseBadPattern();
    if (textPos < 1 || textPos > whole.Length + 1) return 0;
    return TPatternMatcher(compiled, matchCase, itemPos).MatchHere(whole, textPos, itemPos);
}

int FindPattern(const std::string& text, int start, const std::string& compiled, bool matchCase,
                int& length) {
    return CachedMatcher(compiled, matchCase).Find(WholeText(text), start, length);
}

} // namespace halvix
