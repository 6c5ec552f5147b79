// A small, plain reference for the pattern language, written apart from strutils for
// differential tests: it reads the pattern text into a list of items (no byte encoding),
// matches them in the manner of Kernighan and Pike's matcher, and replaces as the working
// text is described: delete, insert, search again after the insertion.
#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <vector>

namespace halvix::reference {

struct Item {
    enum Kind { Char, Start, End } Kind = Char;
    std::bitset<256> Members; // for Char: the bytes written in the item
    bool Negated = false;
    bool Star = false;
};

// The items of a pattern; an invalid pattern gives no items, like an empty one.
std::vector<Item> Parse(const std::string& pattern);

struct Match {
    int Pos = 0; // 1-based; 0 for none
    int Length = 0;
};

Match Find(const std::vector<Item>& items, const std::string& text, int start, bool matchCase);

// The replaced text, or nothing where a match of length 0 stops the replacement.
std::optional<std::string> ReplaceAll(const std::string& text, const std::string& pattern,
                                      const std::string& replacement, bool matchCase);

} // namespace halvix::reference
