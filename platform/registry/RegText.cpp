// Writing and reading the registry's text form. Strings are quoted, with "\\",
// "\"" and "\xHH" (for control bytes) as escapes; other data is hexadecimal.
#include "platform/registry/RegText.h"

#include "platform/registry/RegistryException.h"

#include <cstdint>

namespace halvix {

namespace {

// Turns typed values and key names into single lines of text, and turns a whole text back into
// sections of values. ParseRegText cuts the text into trimmed lines, wants the header first, then
// gives bracketed lines to ParseSectionLine and other lines to ParseValueLine. That function
// drives a TLineReader, whose position moves on only past text it has accepted. A value belongs to
// the section added last, so the order of the lines matters.
constexpr char HexDigits[] = "0123456789abcdef";

// Control bytes are escaped because ParseRegText splits at line feeds: a line feed in the data
// becomes \x0a and the value stays on one line. Bytes from 128 up pass unchanged; as unsigned char
// they are not taken for values below 32.
std::string Quote(std::string_view bytes) {
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 32 || c == 127) {
            out += "\\x";
            out += HexDigits[c >> 4];
            out += HexDigits[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + '"';
}

std::string HexList(std::string_view bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ',';
        out += HexDigits[c >> 4];
        out += HexDigits[c & 15];
    }
    return out;
}

std::string FormatData(const TRegValue& value) {
    switch (value.DataType) {
    case REG_SZ:
        return Quote(value.Data);
    case REG_EXPAND_SZ:
        return "expand:" + Quote(value.Data);
    case REG_BINARY:
        return "hex:" + HexList(value.Data);
    case REG_DWORD:
        // Data of another length has no number to show, so it leaves the switch for the general
        // form, which keeps its bytes: 01 02 gives "hex(4):01,02".
        if (value.Data.size() == 4) {
            std::string digits;
            // The lowest byte is stored first, so the digits are taken from the last byte back: 78
            // 56 34 12 gives 12345678.
            for (int i = 3; i >= 0; --i) digits += HexList(value.Data.substr(i, 1));
            return "dword:" + digits;
        }
        break;
    }
    std::string type;
    // Digits come lowest first and are put in front. The test for an empty string gives type 0 its
    // one digit; type 11 gives "b".
    for (std::uint32_t t = value.DataType; type.empty() || t != 0; t >>= 4)
        type.insert(type.begin(), HexDigits[t & 15]);
    return "hex(" + type + "):" + HexList(value.Data);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads one line of the text form from left to right.
class TLineReader {
public:
    TLineReader(std::string_view line, int number) : FLine(line), FNumber(number) {}

    bool AtEnd() const { return FPos == FLine.size(); }
    // A word that does not match leaves the position alone, so callers can try one alternative
    // after another. FPos never passes the end of the line, which substr needs in order not to
    // throw.
    bool Accept(std::string_view word) {
        if (FLine.substr(FPos, word.size()) != word) return false;
        FPos += word.size();
        return true;
    }
    void Expect(std::string_view word, const char* what) {
        if (!Accept(word)) Fail(std::string("expected ") + what);
    }
    [[noreturn]] void Fail(const std::string& message) const {
        throw ERegistryException("line " + std::to_string(FNumber) + ": " + message);
    }

    std::string Quoted() {
        Expect("\"", "'\"'");
        std::string out;
        while (FPos < FLine.size() && FLine[FPos] != '"') {
            if (FLine[FPos] != '\\') {
                out += FLine[FPos++];
                continue;
            }
            // An escaped quote is consumed here and so cannot end the loop. With a backslash as
            // the line's last character, no alternative matches and the line fails.
            ++FPos;
            if (Accept("\\"))
                out += '\\';
            else if (Accept("\""))
                out += '"';
            else if (Accept("x"))
                out += static_cast<char>(HexByte());
            else
                Fail("unknown escape in a quoted string");
        }
        Expect("\"", "'\"' at the end of a quoted string");
        return out;
    }

    // Comma-separated hexadecimal bytes, possibly none.
    std::string Bytes() {
        std::string out;
        if (AtEnd()) return out;
        // A comma must be followed by another byte, so "01," is an error.
        do out += static_cast<char>(HexByte());
        while (Accept(","));
        return out;
    }

    // Stops after maxDigits without an error; a further digit is left for the caller's next check
    // to reject. Eight digits just fill the 32 bits, so callers must not ask for more.
    std::uint32_t HexNumber(std::size_t maxDigits) {
        std::uint32_t value = 0;
        std::size_t digits = 0;
        while (FPos < FLine.size() && HexValue(FLine[FPos]) >= 0 && digits < maxDigits) {
            value = value * 16 + static_cast<std::uint32_t>(HexValue(FLine[FPos++]));
            ++digits;
        }
        if (digits == 0) Fail("expected a hexadecimal number");
        return value;
    }

private:
    int HexByte() {
        // The length is tested first, which keeps both index accesses inside the line.
        if (FPos + 2 > FLine.size() || HexValue(FLine[FPos]) < 0 || HexValue(FLine[FPos + 1]) < 0)
            Fail("expected two hexadecimal digits");
        const int value = HexValue(FLine[FPos]) * 16 + HexValue(FLine[FPos + 1]);
        FPos += 2;
        return value;
    }

    // A view only: the text given to the constructor must outlive the reader.
    std::string_view FLine;
    int FNumber;
    std::size_t FPos = 0;
};

TRegTextValue ParseValueLine(TLineReader& reader) {
    TRegTextValue entry;
    TRegValue& value = entry.Value;
    // "@" leaves the name empty, which stands for the key's unnamed value.
    if (!reader.Accept("@")) value.Name = reader.Quoted();
    reader.Expect("=", "'=' after the value name");
    // Only a bare - deletes; the string "-" starts with a quote and is read as data.
    if (reader.Accept("-")) {
        entry.Delete = true;
    } else if (reader.Accept("expand:")) {
        value = {value.Name, REG_EXPAND_SZ, reader.Quoted()};
    } else if (reader.Accept("dword:")) {
        const std::uint32_t number = reader.HexNumber(8);
        std::string bytes(4, '\0');
        // The reverse of FormatData: 12345678 is stored as 78 56 34 12, and a short "dword:1f" as
        // 1f 00 00 00.
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((number >> (8 * i)) & 0xff);
        value = {value.Name, REG_DWORD, bytes};
    } else if (reader.Accept("hex:")) {
        value = {value.Name, REG_BINARY, reader.Bytes()};
    } else if (reader.Accept("hex(")) {
        const std::uint32_t type = reader.HexNumber(8);
        reader.Expect("):", "'):' after the type number");
        value = {value.Name, type, reader.Bytes()};
    } else {
        value = {value.Name, REG_SZ, reader.Quoted()};
    }
    if (!reader.AtEnd()) reader.Fail("unexpected text after the value");
    return entry;
}

std::string_view Trim(std::string_view line) {
    // The carriage return counts as a blank, so lines ending in CR LF read the same.
    const std::string_view blanks = " \t\r";
    const std::size_t first = line.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

TRegTextSection ParseSectionLine(std::string_view line, int number) {
    TRegTextSection section;
    section.Line = number;
    // Relies on the caller having checked both brackets; a line under two characters would make
    // the length wrap round.
    std::string_view inner = line.substr(1, line.size() - 2);
    if (!inner.empty() && inner.front() == '-') {
        section.Delete = true;
        inner.remove_prefix(1);
    }
    // ParseKeyName knows no line, so its error is thrown again with the number in front.
    try {
        section.Key = ParseKeyName(inner);
    } catch (const ERegistryException& error) {
        throw ERegistryException("line " + std::to_string(number) + ": " + error.Message());
    }
    if (section.Delete && section.Key.Path.empty())
        throw ERegistryException("line " + std::to_string(number) + ": a root key cannot be deleted");
    return section;
}

} // namespace

TRegKeyName ParseKeyName(std::string_view fullName) {
    const std::size_t slash = fullName.find('\\');
    const std::string_view rootName = fullName.substr(0, slash);
    const std::optional<HKEY> root = RootKeyByName(rootName);
    if (!root) throw ERegistryException("unknown root key '" + std::string(rootName) + "'");
    TRegKeyName key{*root, {}};
    // Without a backslash, slash + 1 would wrap to 0 and the root's name would be taken as the
    // path too.
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : fullName.substr(slash + 1);
    while (!rest.empty() && rest.front() == '\\') rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == '\\') rest.remove_suffix(1);
    key.Path = rest;
    return key;
}

std::string FormatKeyName(const TRegKeyName& key) {
    // The long root name is written even if the short one was read: HKLM\x becomes
    // HKEY_LOCAL_MACHINE\x.
    std::string name(RootKeyName(key.Root));
    return key.Path.empty() ? name : name + "\\" + key.Path;
}

std::string FormatRegValue(const TRegValue& value) {
    return (value.Name.empty() ? std::string("@") : Quote(value.Name)) + "=" + FormatData(value);
}

std::string FormatSectionLine(const TRegKeyName& key) { return "[" + FormatKeyName(key) + "]"; }

std::vector<TRegTextSection> ParseRegText(std::string_view text) {
    std::vector<TRegTextSection> sections;
    bool headerSeen = false;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        // Blank and comment lines are skipped even before the header, but they count in the line
        // numbers of errors.
        if (line.empty() || line.front() == ';') continue;
        if (!headerSeen) {
            if (line != RegTextHeader)
                throw ERegistryException("line " + std::to_string(number) + ": expected '" +
                                         std::string(RegTextHeader) + "'");
            headerSeen = true;
        } else if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            sections.push_back(ParseSectionLine(line, number));
        } else {
            TLineReader reader(line, number);
            // This check must come before the next one, since back() needs a section to exist.
            if (sections.empty()) reader.Fail("a value before the first key");
            if (sections.back().Delete) reader.Fail("a value in a key that is deleted");
            sections.back().Values.push_back(ParseValueLine(reader));
        }
    }
    if (!headerSeen) throw ERegistryException("not a registry export: the header is missing");
    return sections;
}

} // namespace halvix
