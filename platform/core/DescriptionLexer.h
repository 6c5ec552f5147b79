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
    explicit TDescriptionLexer(std::string_view text) : FText(text) {}
    // The next token; raises EReadError at a character that starts none.
    TDescToken Next();

private:
    void SkipBlanksAndComments();
    TDescToken ReadName();
    TDescToken ReadNumber();
    TDescToken ReadString();
    TDescToken ReadBinary();
    char ReadCharCode();
    bool AtEnd() const { return FPos >= FText.size(); }
    char Peek(size_t ahead = 0) const { return FPos + ahead < FText.size() ? FText[FPos + ahead] : '\0'; }

    std::string_view FText;
    size_t FPos = 0;
    int FLine = 1;
};

} // namespace halvix
