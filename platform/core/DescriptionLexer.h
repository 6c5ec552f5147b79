// The lexer of form descriptions: turns the text into tokens with their line numbers.
// Names may hold dots (Font.Name); a string joins quoted parts and #nn characters written
// without space between them ('it''s'#13#10'ok'); numbers are decimal, $hex or floating.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace halvix {

enum TDescTokenKind { dtName, dtInteger, dtFloat, dtString, dtBinary, dtSymbol, dtEnd };

struct TDescToken {
    TDescTokenKind Kind = dtEnd;
    int Line = 1;
    std::string Text; // dtName: the name; dtString, dtBinary: the bytes; dtSymbol: the character
    int64_t Integer = 0;
    double Float = 0;
};

class TDescriptionLexer {
public:
    explicit TDescriptionLexer(std::string_view text) : Text(text) {}
    // The next token; raises EReadError at a character that starts none.
    TDescToken Next();

private:
    void SkipBlanksAndComments();
    TDescToken ReadName();
    TDescToken ReadNumber();
    TDescToken ReadString();
    TDescToken ReadBinary();
    char ReadCharCode();
    bool AtEnd() const { return Pos >= Text.size(); }
    char Peek(size_t ahead = 0) const { return Pos + ahead < Text.size() ? Text[Pos + ahead] : '\0'; }

    std::string_view Text;
    size_t Pos = 0;
    int Line = 1;
};

} // namespace halvix
