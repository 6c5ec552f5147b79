// The reference matcher: items read straight from the pattern text, matched recursively
// item by item, every start position tried, no tables and no shortcuts.
#include "ReferenceMatcher.h"

namespace halvix::reference {

namespace {

bool Alnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Reads one character at i, resolving an escape; i ends on the last character used.
unsigned char ReadChar(const std::string& p, std::size_t& i) {
    if (p[i] != '\\' || i + 1 == p.size()) return static_cast<unsigned char>(p[i]);
    ++i;
    return p[i] == 't' ? '\t' : static_cast<unsigned char>(p[i]);
}

// Reads the set opening at i into item. Returns false when it is unclosed; `count` is the
// number of members written, duplicates and range members included.
bool ReadSet(const std::string& p, std::size_t& i, Item& item, int& count) {
    ++i;
    if (i < p.size() && p[i] == '^') {
        item.Negated = true;
        ++i;
    }
    for (; i < p.size() && p[i] != ']'; ++i) {
        const bool range = p[i] == '-' && i + 1 < p.size() && Alnum(p[i - 1]) && Alnum(p[i + 1]) &&
                           static_cast<unsigned char>(p[i - 1]) <= static_cast<unsigned char>(p[i + 1]);
        if (range) {
            for (int c = static_cast<unsigned char>(p[i - 1]) + 1; c <= static_cast<unsigned char>(p[i + 1]);
                 ++c, ++count)
                item.Members.set(static_cast<std::size_t>(c));
            ++i;
        } else {
            item.Members.set(ReadChar(p, i));
            ++count;
        }
    }
    return i < p.size();
}

bool Matches(const Item& item, unsigned char c, bool matchCase) {
    bool member = item.Members[c];
    if (!matchCase && c >= 'a' && c <= 'z') member = member || item.Members[c - 32];
    if (!matchCase && c >= 'A' && c <= 'Z') member = member || item.Members[c + 32];
    return member != item.Negated;
}

struct Matcher {
    const std::vector<Item>& Items;
    const std::string& Text;
    bool MatchCase;

    // The end (0-based, exclusive) of a match of items[k..] at pos, or -1.
    int Here(std::size_t k, int pos) const {
        if (k == Items.size()) return pos;
        const Item& item = Items[k];
        const int n = static_cast<int>(Text.size());
        if (item.Star) {
            int q = pos;
            while (q < n && Matches(item, static_cast<unsigned char>(Text[q]), MatchCase)) ++q;
            for (; q >= pos; --q)
                if (const int end = Here(k + 1, q); end >= 0) return end;
            return -1;
        }
        if (item.Kind == Item::Start) return pos == 0 ? Here(k + 1, pos) : -1;
        if (item.Kind == Item::End) return pos == n ? Here(k + 1, pos) : -1;
        if (pos < n && Matches(item, static_cast<unsigned char>(Text[pos]), MatchCase))
            return Here(k + 1, pos + 1);
        return -1;
    }
};

} // namespace

std::vector<Item> Parse(const std::string& pattern) {
    std::vector<Item> items;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        Item item;
        if (c == '*' && i > 0) {
            if (items.empty() || items.back().Kind != Item::Char || items.back().Star) return {};
            items.back().Star = true;
            continue;
        }
        if (c == '.') {
            item.Members.set();
        } else if (c == '^' && i == 0) {
            item.Kind = Item::Start;
        } else if (c == '$' && i + 1 == pattern.size()) {
            item.Kind = Item::End;
        } else if (c == '[') {
            int count = 0;
            if (!ReadSet(pattern, i, item, count)) return items; // an unclosed set drops itself and the rest
            if (count > 255) return {};
        } else {
            item.Members.set(ReadChar(pattern, i));
        }
        items.push_back(item);
    }
    return items;
}

Match Find(const std::vector<Item>& items, const std::string& text, int start, bool matchCase) {
    const Matcher m{items, text, matchCase};
    for (int p = start - 1; p >= 0 && p < static_cast<int>(text.size()); ++p)
        if (const int end = m.Here(0, p); end >= 0) return {p + 1, end - p};
    return {};
}

std::optional<std::string> ReplaceAll(const std::string& text, const std::string& pattern,
                                      const std::string& replacement, bool matchCase) {
    const std::vector<Item> items = Parse(pattern);
    std::string work = text;
    for (Match m = Find(items, work, 1, matchCase); m.Pos > 0;) {
        if (m.Length < 1) return std::nullopt;
        work.erase(static_cast<std::size_t>(m.Pos - 1), static_cast<std::size_t>(m.Length));
        work.insert(static_cast<std::size_t>(m.Pos - 1), replacement);
        m = Find(items, work, m.Pos + static_cast<int>(replacement.size()), matchCase);
    }
    return work;
}

} // namespace halvix::reference
