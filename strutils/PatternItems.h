// The compiled form of a pattern: items laid end to end, no header, no terminator.
// Each item starts with an opcode byte; the matcher walks items by their lengths and
// never searches for opcode bytes, since literal and member bytes may take any value.
#pragma once

#include <string_view>

namespace halvix {

//   Opcode       Byte  Length     Bytes after the opcode         Made from
//   opLiteral    '@'   2          the literal byte                a literal or an escape
//   opAny        '.'   1          none                           `.`
//   opStart      '^'   1          none                           a leading `^`
//   opEnd        '$'   1          none                           a trailing `$`
//   opSet        '['   2 + count  count byte (0..255), members   `[...]`
//   opNotSet     '!'   2 + count  count byte (0..255), members   `[^...]`
//   opStar       '*'   1          none; repeats the next item    `*` after an item
//
// "^" only ever comes first and "$" last; a "*" is always followed by an "@", ".",
// "[" or "!" item. The empty string is the compiled form of every invalid pattern.
enum TPatternOp : char {
    opLiteral = '@',
    opAny = '.',
    opStart = '^',
    opEnd = '$',
    opSet = '[',
    opNotSet = '!',
    opStar = '*',
};

// A set holds at most this many members, since its count is one byte.
constexpr int MaxSetMembers = 255;

// Whether an item with this opcode consumes exactly one character and so may follow a "*".
constexpr bool IsRepeatable(char op) {
    return op == opLiteral || op == opAny || op == opSet || op == opNotSet;
}

// The length of the item at 1-based position item of well-formed compiled code.
inline int KnownItemLength(std::string_view code, int item) {
    switch (static_cast<unsigned char>(code[item - 1])) {
    case opLiteral:
        return 2;
    case opSet:
    case opNotSet:
        return 2 + static_cast<unsigned char>(code[item]);
    default:
        return 1;
    }
}

} // namespace halvix
