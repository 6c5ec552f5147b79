// The plain matcher over compiled bytes: MatchHere, MatchItem and the greedy-then-give-back
// repetition exactly as the algorithm describes them, tried at every start in turn.
#include "PlainCompiledMatcher.h"

namespace halvix::plain {

namespace {

// Searches a text for a compiled pattern by trying each start from the given one upward and
// walking the items recursively. Find drives MatchHere, which takes one item at a time through
// MatchItem and steps over it with ItemLength. Positions are 1-based in both text and pattern, and
// a malformed item ends the whole search by an exception that Find turns into a raised outcome.
struct BadPattern {};

struct Matcher {
    const std::string& Text;
    const std::string& Code;
    bool MatchCase;

    int Size() const { return static_cast<int>(Code.size()); }
    unsigned char Byte(int i) const { return static_cast<unsigned char>(Code[i - 1]); }

    int ItemLength(int i) const {
        if (i < 1 || i > Size()) throw BadPattern{};
        int length = 0;
        switch (Byte(i)) {
        case '@':
            length = 2;
            break;
        case '.':
        case '^':
        case '$':
        case '*':
            length = 1;
            break;
        case '[':
        case '!':
            if (i + 1 > Size()) throw BadPattern{};
            length = 2 + Byte(i + 1);
            break;
        default:
            throw BadPattern{};
        }
        // An item whose operand bytes run past the end is malformed: "[" with count 5 but two
        // members needs 7 bytes and has 4.
        if (i + length - 1 > Size()) throw BadPattern{};
        return length;
    }

    bool Same(unsigned char a, unsigned char b) const {
        auto upper = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; };
        return a == b || (!MatchCase && upper(a) == upper(b));
    }

    bool InSet(unsigned char c, int countPos) const {
        for (int k = countPos + Byte(countPos); k > countPos; --k)
            if (Same(c, Byte(k))) return true;
        return false;
    }

    bool MatchItem(int& pos, int i) const {
        // Comes before the length check, so once the text is used up a malformed item fails to
        // match instead of raising.
        if (pos > static_cast<int>(Text.size())) return Byte(i) == '$';
        // Called only for its throw: the operand reads below rely on the item being complete.
        ItemLength(i);
        const auto c = static_cast<unsigned char>(Text[pos - 1]);
        bool matched = false;
        switch (Byte(i)) {
        case '@':
            matched = Same(c, Byte(i + 1));
            break;
        case '.':
            matched = true;
            break;
        case '^':
            return pos == 1;
        case '[':
            matched = InSet(c, i + 1);
            break;
        case '!':
            matched = !InSet(c, i + 1);
            break;
        default:
            return false;
        }
        if (matched) ++pos;
        return matched;
    }

    int MatchHere(int pos, int i) const {
        while (i <= Size()) {
            if (Byte(i) == '*') {
                const int r = i + 1;
                if (r > Size() || (Byte(r) != '@' && Byte(r) != '.' && Byte(r) != '[' && Byte(r) != '!'))
                    throw BadPattern{};
                // For "*@a@b", r is 2 and rest is 4. On "aaab" q runs from 1 to 4, the rest
                // matches "b" there, and the end is 5.
                const int rest = r + ItemLength(r);
                int q = pos;
                while (q <= static_cast<int>(Text.size()) && MatchItem(q, r)) {
                }
                // Longest run first, down to q == pos, which is zero repetitions.
                for (; q >= pos; --q)
                    if (const int end = MatchHere(q, rest); end > 0) return end;
                return 0;
            }
            if (!MatchItem(pos, i)) return 0;
            i += ItemLength(i);
        }
        // The end is at least 1, which leaves 0 free to mean no match.
        return pos;
    }
};

} // namespace

Outcome Find(const std::string& text, int start, const std::string& compiled, bool matchCase) {
    const Matcher m{text, compiled, matchCase};
    try {
        // A start below 1 or past the text tries nothing, so an empty text never matches.
        for (int p = start < 1 ? 1 : start; start >= 1 && p <= static_cast<int>(text.size()); ++p)
            if (const int end = m.MatchHere(p, 1); end > 0) return {false, p, end - p};
    } catch (const BadPattern&) {
        return {true, 0, 0};
    }
    return {};
}

} // namespace halvix::plain
