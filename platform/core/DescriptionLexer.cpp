/*
 * Cuts the description text into tokens on demand. Next skips blanks and comments, looks at one or
 * two characters and passes control to the reader for that kind of token. The readers share FPos
 * and leave it just past what they took, so the following call continues there. FLine advances
 * only in SkipBlanksAndComments, so a token may cross a line break only by going through that
 * method, as binary data does. Peek gives a zero character past the end, which stops the scanning
 * loops without a separate check.
 */
#include "platform/core/DescriptionLexer.h"

#include "platform/core/Conversions.h"
#include "platform/core/Exception.h"

namespace halvix {

namespace {

bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
// Setting bit 0x20 makes a letter lower case, so 'B' gives 'b' - 'a' + 10 = 11. The result is
// meaningful only for characters that pass IsHex.
int HexValue(char c) { return IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

} // namespace

void TDescriptionLexer::SkipBlanksAndComments() {
    while (!AtEnd()) {
        char c = Peek();
        // CR LF counts as one line: its CR is skipped as a blank and its LF counted. A CR on its
        // own counts by itself. Comments stop before their line break, so that it is counted here
        // as well.
        if (c == '\n' || (c == '\r' && Peek(1) != '\n')) {
            ++FLine;
            ++FPos;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            ++FPos;
        } else if (c == '/' && Peek(1) == '/') {
            while (!AtEnd() && Peek() != '\n' && Peek() != '\r') ++FPos;
        } else {
            return;
        }
    }
}

TDescToken TDescriptionLexer::Next() {
    SkipBlanksAndComments();
    TDescToken token;
    token.Line = FLine;
    // A fresh token has kind dtEnd, so it can be returned as it stands, and again on each further
    // call.
    if (AtEnd()) return token;
    char c = Peek();
    if (IsAlpha(c)) return ReadName();
    // A sign starts a number only with a digit or "$" right after it. Otherwise "+" goes on to the
    // symbols, where it joins strings, and "-" ends in the error below.
    if (IsDigit(c) || c == '$' || ((c == '-' || c == '+') && (IsDigit(Peek(1)) || Peek(1) == '$')))
        return ReadNumber();
    if (c == '\'' || c == '#') return ReadString();
    if (c == '{') return ReadBinary();
    if (std::string_view("=:[](),<>+").find(c) != std::string_view::npos) {
        ++FPos;
        token.Kind = dtSymbol;
        token.Text = std::string(1, c);
        return token;
    }
    throw EReadError(FLine, "unexpected character '" + std::string(1, c) + "'");
}

// A name, or a dotted path of names (Font.Name).
TDescToken TDescriptionLexer::ReadName() {
    TDescToken token;
    token.Kind = dtName;
    token.Line = FLine;
    size_t start = FPos;
    while (true) {
        while (IsAlpha(Peek()) || IsDigit(Peek())) ++FPos;
        if (Peek() != '.') break;
        // Keeps empty parts out of a path: "Font." and "Font..Name" both fail here.
        if (!IsAlpha(Peek(1))) throw EReadError(FLine, "expected a name after '.'");
        ++FPos;
    }
    token.Text = std::string(FText.substr(start, FPos - start));
    return token;
}

TDescToken TDescriptionLexer::ReadNumber() {
    TDescToken token;
    token.Line = FLine;
    size_t start = FPos;
    if (Peek() == '-' || Peek() == '+') ++FPos;
    // A sign before "$" is scanned as part of the token, but TryStrToInt does not take it, so
    // "-$10" ends in the integer error below.
    if (Peek() == '$') {
        ++FPos;
        while (IsHex(Peek())) ++FPos;
    } else {
        while (IsDigit(Peek())) ++FPos;
        // The point belongs to the number only if a digit follows; in "1." it is left over, and
        // the next call raises at it.
        if (Peek() == '.' && IsDigit(Peek(1))) {
            ++FPos;
            while (IsDigit(Peek())) ++FPos;
            token.Kind = dtFloat;
        }
        if ((Peek() == 'e' || Peek() == 'E') &&
            (IsDigit(Peek(1)) || ((Peek(1) == '-' || Peek(1) == '+') && IsDigit(Peek(2))))) {
            // Passes the "e" and the character after it, a sign or the first digit; the condition
            // has already made sure that a digit is there.
            FPos += 2;
            while (IsDigit(Peek())) ++FPos;
            token.Kind = dtFloat;
        }
    }
    std::string_view text = FText.substr(start, FPos - start);
    // Without this check "12abc" would come out as the integer 12 followed by a name.
    if (IsAlpha(Peek())) throw EReadError(FLine, "malformed number '" + std::string(text) + "'");
    if (token.Kind == dtFloat) {
        if (!TryStrToFloat(text, token.Float))
            throw EReadError(FLine, "malformed number '" + std::string(text) + "'");
        return token;
    }
    // Integer is 64 bits wide in the token, yet its values stay within 32 bits signed: $FFFFFFFF
    // arrives as -1.
    int32_t value = 0;
    if (!TryStrToInt(text, value))
        throw EReadError(FLine, "integer '" + std::string(text) + "' is out of range or malformed");
    token.Kind = dtInteger;
    token.Integer = value;
    return token;
}

// #nn or #$hh: one byte, 0 to 255.
char TDescriptionLexer::ReadCharCode() {
    ++FPos;
    // Both loops stop once value passes 255, so a long run of digits cannot overflow it: #300
    // reaches 300 and is rejected below.
    int value = 0, digits = 0;
    if (Peek() == '$') {
        ++FPos;
        for (; IsHex(Peek()) && value <= 255; ++FPos, ++digits) value = value * 16 + HexValue(Peek());
    } else {
        for (; IsDigit(Peek()) && value <= 255; ++FPos, ++digits) value = value * 10 + (Peek() - '0');
    }
    if (digits == 0 || value > 255)
        throw EReadError(FLine, "expected a character code from 0 to 255 after '#'");
    return static_cast<char>(value);
}

TDescToken TDescriptionLexer::ReadString() {
    TDescToken token;
    token.Kind = dtString;
    token.Line = FLine;
    // Parts that touch are joined: 'it''s'#13#10'ok' is one token. A blank between parts ends it.
    while (Peek() == '\'' || Peek() == '#') {
        if (Peek() == '#') {
            token.Text += ReadCharCode();
            continue;
        }
        ++FPos;
        while (true) {
            // A string has to close on its own line; longer text is continued with "+" by the
            // parser.
            if (AtEnd() || Peek() == '\r' || Peek() == '\n') throw EReadError(FLine, "unterminated string");
            if (Peek() == '\'') {
                // Of a doubled quote, the first is skipped and the second is added as text below;
                // a single one closes the part.
                if (Peek(1) != '\'') break;
                ++FPos;
            }
            token.Text += FText[FPos++];
        }
        ++FPos;
    }
    return token;
}

// {hex bytes}, blanks and line breaks allowed between the digits.
TDescToken TDescriptionLexer::ReadBinary() {
    TDescToken token;
    token.Kind = dtBinary;
    token.Line = FLine;
    ++FPos;
    // The first digit of a byte while its second is awaited, otherwise -1. It survives blanks and
    // line breaks, so "4 1" gives the one byte 65.
    int pending = -1;
    while (true) {
        SkipBlanksAndComments();
        if (AtEnd()) throw EReadError(FLine, "expected '}' to end the binary data");
        char c = FText[FPos++];
        if (c == '}') break;
        if (!IsHex(c)) throw EReadError(FLine, "expected a hexadecimal digit in binary data");
        if (pending < 0) {
            pending = HexValue(c);
        } else {
            token.Text += static_cast<char>(pending * 16 + HexValue(c));
            pending = -1;
        }
    }
    // A leftover digit is an error, not half a byte.
    if (pending >= 0) throw EReadError(FLine, "binary data with an odd number of digits");
    return token;
}

} // namespace halvix
