// Turns pattern text into the compiled item form of PatternItems.h. The compiler never
// raises for a bad pattern: an invalid one compiles to the empty string.
#include "strutils/PatternItems.h"
#include "strutils/strutils.h"

namespace halvix {

namespace {

bool IsRangeEnd(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

int Length(const std::string& s) { return static_cast<int>(s.size()); }

// The byte at a 1-based position that the caller has checked.
char At(const std::string& s, int pos) { return s[static_cast<std::size_t>(pos - 1)]; }

// Appends a member unless the set has already overflowed; the caller only needs to know
// that the count went past MaxSetMembers, not the surplus members themselves.
void AddMember(std::string& members, char c) {
    if (Length(members) <= MaxSetMembers) members += c;
}

// Handles a `-` at pos inside a set: a range when the raw characters on both sides are
// letters or digits in ascending order (the low end was already added as a member),
// else a literal `-`. On a range, pos moves onto the high end.
void AddDashOrRange(const std::string& pattern, int& pos, std::string& members) {
    const char low = At(pattern, pos - 1);
    const bool hasHigh = pos < Length(pattern);
    const char high = hasHigh ? At(pattern, pos + 1) : '\0';
    if (!hasHigh || !IsRangeEnd(low) || !IsRangeEnd(high) || low > high) {
        AddMember(members, '-');
        return;
    }
    for (int c = low + 1; c <= high; ++c) AddMember(members, static_cast<char>(c));
    ++pos;
}

// Inserts a "*" in front of the most recent item; false when nothing may be repeated there.
bool AddStar(std::string& out, int& lastItem) {
    if (lastItem == 0) return false;
    const char op = At(out, lastItem);
    if (op == opStart || op == opEnd || op == opStar) return false;
    out.insert(static_cast<std::size_t>(lastItem - 1), 1, opStar);
    return true;
}

} // namespace

char ReadPatternChar(const std::string& pattern, int& pos) {
    if (pos < 1 || pos > Length(pattern))
        throw Exception("ReadPatternChar: position " + std::to_string(pos) + " is outside the pattern");
    const char c = At(pattern, pos);
    if (c != '\\' || pos == Length(pattern)) return c;
    ++pos;
    const char escaped = At(pattern, pos);
    return escaped == 't' ? '\t' : escaped;
}

// A set with no closing `]` gives "" with pos one past the end. A closed set with more
// than MaxSetMembers members cannot be held either: it gives "" with pos on the `]`.
std::string CompileSet(const std::string& pattern, int& pos) {
    const int end = Length(pattern);
    if (pos < 1 || pos > end) {
        pos = end + 1;
        return {};
    }
    ++pos;
    char op = opSet;
    if (pos <= end && At(pattern, pos) == '^') {
        op = opNotSet;
        ++pos;
    }
    std::string members;
    for (; pos <= end && At(pattern, pos) != ']'; ++pos) {
        const char c = At(pattern, pos);
        if (c == '\\')
            AddMember(members, ReadPatternChar(pattern, pos));
        else if (c == '-')
            AddDashOrRange(pattern, pos, members);
        else
            AddMember(members, c);
    }
    if (pos > end || Length(members) > MaxSetMembers) return {};
    return std::string{op, static_cast<char>(members.size())} + members;
}

std::string CompilePattern(const std::string& pattern, int start) {
    if (start < 1) return {};
    const int end = Length(pattern);
    std::string out;
    int lastItem = 0; // where the most recent item begins in out; 0 before the first
    for (int i = start; i <= end; ++i) {
        const char c = At(pattern, i);
        if (c == '*' && i > start) {
            if (!AddStar(out, lastItem)) return {};
            continue;
        }
        lastItem = Length(out) + 1;
        if (c == '.') {
            out += opAny;
        } else if (c == '^' && i == start) {
            out += opStart;
        } else if (c == '$' && i == end) {
            out += opEnd;
        } else if (c == '[') {
            const std::string set = CompileSet(pattern, i);
            if (set.empty() && i <= end)
                return {}; // closed but too many members: the whole pattern is invalid
            out += set;
        } else {
            out += opLiteral;
            out += ReadPatternChar(pattern, i);
        }
    }
    return out;
}

} // namespace halvix
