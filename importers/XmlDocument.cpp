/*
 * A recursive-descent parser for the part of XML that descriptions need. One position moves
 * forward through the text: the document skips what precedes the root element, and elements and
 * their content then call each other for each level of nesting. Every failure raises EImport with
 * the line reached. Document type declarations are refused, so no entities beyond the five
 * built-in ones and character references can occur. Depth and element count are bounded, and the
 * tree returned owns its strings.
 */
#include "importers/XmlDocument.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "importers/ImportError.h"

namespace halvix {

const std::string* TXmlElement::Attribute(std::string_view name) const {
    for (const auto& [key, value] : Attributes)
        if (key == name) return &value;
    return nullptr;
}

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsNameChar(char c) {
    auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are parts of UTF-8 characters and are accepted without checking which
    // letters they form.
    return byte >= 0x80 || std::isalnum(byte) || c == '_' || c == '-' || c == '.' || c == ':';
}

// Prefixes are cut, not resolved to namespaces: "os:Url" and "Url" both give "Url".
std::string LocalName(std::string_view name) {
    std::size_t colon = name.rfind(':');
    return std::string(colon == std::string_view::npos ? name : name.substr(colon + 1));
}

// Expects a code already checked by the caller. U+20AC takes the three-byte branch and gives E2 82
// AC.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | code >> 6);
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | code >> 12);
        out += char(0x80 | (code >> 6 & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | code >> 18);
        out += char(0x80 | (code >> 12 & 0x3F));
        out += char(0x80 | (code >> 6 & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

class TXmlParser {
public:
    explicit TXmlParser(std::string_view text) : FText(text) {}

    TXmlElement Document() {
        // A UTF-8 byte order mark is no whitespace, so it has to be passed over before the search
        // for the element.
        if (FText.starts_with("\xEF\xBB\xBF")) FPos = 3;
        SkipMisc();
        if (!Take("<")) Fail("the document has no element");
        TXmlElement root = Element(1);
        SkipMisc();
        if (FPos != FText.size()) Fail("text after the document's element");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        // Counts the line breaks before the current position, so the number tells where the parser
        // stood, which can be after a value whose decoding failed.
        std::size_t line = 1 + std::size_t(std::count(FText.begin(), FText.begin() + long(FPos), '\n'));
        throw EImport("line " + std::to_string(line) + ": " + what);
    }

    // The position never exceeds the text's size, so substr does not throw; at the end it gives an
    // empty view.
    bool At(std::string_view s) const { return FText.substr(FPos).starts_with(s); }
    bool Take(std::string_view s) {
        if (!At(s)) return false;
        FPos += s.size();
        return true;
    }
    void SkipSpace() {
        while (FPos < FText.size() && IsSpace(FText[FPos])) ++FPos;
    }
    // Everything up to the end mark, which is passed over.
    std::string_view Until(std::string_view end, const char* what) {
        // The caller has already passed the opening mark, so the search starts inside. The view
        // returned points into the text.
        std::size_t found = FText.find(end, FPos);
        if (found == std::string_view::npos) Fail(std::string(what) + " is not closed");
        std::string_view inside = FText.substr(FPos, found - FPos);
        FPos = found + end.size();
        return inside;
    }

    // Whitespace, comments and processing instructions outside the element.
    void SkipMisc() {
        // These may alternate in any number, so the loop goes on until something else is met.
        for (;;) {
            SkipSpace();
            if (Take("<?"))
                Until("?>", "a processing instruction");
            else if (Take("<!--"))
                Until("-->", "a comment");
            else if (At("<!"))
                Fail("a document type declaration is not read");
            else
                return;
        }
    }

    std::string_view Name() {
        std::size_t start = FPos;
        while (FPos < FText.size() && IsNameChar(FText[FPos])) ++FPos;
        if (FPos == start) Fail("a name is expected");
        return FText.substr(start, FPos - start);
    }

    std::string Decoded(std::string_view raw) {
        std::string out;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            std::size_t semi = raw.find(';', i);
            // The limit makes a stray "&" an error instead of joining it to a distant semicolon.
            // The longest usual form, "&#x10FFFF;", has its semicolon 9 places on.
            if (semi == std::string_view::npos || semi - i > 12) Fail("an entity is not closed");
            std::string_view entity = raw.substr(i + 1, semi - i - 1);
            if (entity == "lt")
                out += '<';
            else if (entity == "gt")
                out += '>';
            else if (entity == "amp")
                out += '&';
            else if (entity == "quot")
                out += '"';
            else if (entity == "apos")
                out += '\'';
            else if (entity.starts_with('#'))
                out += CharacterReference(entity.substr(1));
            else
                Fail("unknown entity &" + std::string(entity) + ";");
            // Goes on after the semicolon without reading the result again: "&amp;lt;" becomes
            // "&lt;", not "<".
            i = semi;
        }
        return out;
    }

    std::string CharacterReference(std::string_view digits) {
        // Only a small "x" marks hexadecimal: "x41" and "65" both give "A".
        bool hex = digits.starts_with('x');
        if (hex) digits.remove_prefix(1);
        if (digits.empty()) Fail("an empty character reference");
        std::uint32_t code = 0;
        for (char c : digits) {
            int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                        : hex && std::isxdigit(static_cast<unsigned char>(c))
                            ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                            : -1;
            if (digit < 0) Fail("a malformed character reference");
            code = code * (hex ? 16 : 10) + std::uint32_t(digit);
            // Checked after each digit, so the next multiplication cannot overflow 32 bits,
            // however many digits follow.
            if (code > 0x10FFFF) Fail("a character reference beyond Unicode");
        }
        // Surrogates are halves of UTF-16 pairs and have no valid UTF-8 form.
        if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) Fail("a character reference to no character");
        std::string out;
        AppendUtf8(out, code);
        return out;
    }

    // After "<": the element with its attributes and content.
    TXmlElement Element(int depth) {
        // Each level of nesting takes further stack frames, so the depth must be bounded before
        // going deeper.
        if (depth > MaxXmlDepth) Fail("elements nest deeper than " + std::to_string(MaxXmlDepth));
        // Counts over the whole document, so many shallow siblings are bounded too.
        if (++FElements > MaxXmlElements) Fail("more than " + std::to_string(MaxXmlElements) + " elements");
        TXmlElement element;
        // The name with its prefix is kept for comparison with the closing tag; the element itself
        // stores the local part.
        std::string_view name = Name();
        element.Name = LocalName(name);
        for (;;) {
            // Noted before the space is skipped, since it separates attributes: a="1"b="2" is
            // refused, while a tag may end without a space.
            bool spaced = FPos < FText.size() && IsSpace(FText[FPos]);
            SkipSpace();
            if (Take("/>")) return element;
            if (Take(">")) break;
            if (!spaced) Fail("an attribute must follow a space");
            std::string key = LocalName(Name());
            SkipSpace();
            if (!Take("=")) Fail("'=' is expected after attribute " + key);
            SkipSpace();
            // At the end of the text a zero character stands in, which fails the quote check
            // below.
            char quote = FPos < FText.size() ? FText[FPos] : '\0';
            if (quote != '"' && quote != '\'') Fail("attribute " + key + " has no quoted value");
            ++FPos;
            // Only the quote that opened the value closes it, so the other kind may stand inside.
            std::string_view raw = Until(std::string_view(&quote, 1), "an attribute value");
            // Looked for in the raw value, so a "<" written as "&lt;" is accepted.
            if (raw.find('<') != std::string_view::npos) Fail("'<' in attribute " + key);
            element.Attributes.emplace_back(std::move(key), Decoded(raw));
        }
        Content(element, name, depth);
        return element;
    }

    void Content(TXmlElement& element, std::string_view name, int depth) {
        for (;;) {
            // Each round must find something to read; running out here means the closing tag never
            // came.
            if (FPos >= FText.size()) Fail("element " + std::string(name) + " is not closed");
            if (Take("</")) {
                if (Name() != name) Fail("element " + std::string(name) + " is closed by another name");
                SkipSpace();
                if (!Take(">")) Fail("'>' is expected");
                return;
            }
            // The longer marks are tried before "<!" and a bare "<", which would otherwise match
            // them first.
            if (Take("<!--")) {
                Until("-->", "a comment");
            } else if (Take("<![CDATA[")) {
                // CDATA is taken as it stands, so "&amp;" in it remains five characters.
                element.Text += Until("]]>", "a CDATA section");
            } else if (Take("<?")) {
                Until("?>", "a processing instruction");
            } else if (At("<!")) {
                Fail("a declaration inside an element");
            } else if (Take("<")) {
                // The child reads up to and including its own closing tag, so this loop resumes
                // right after it.
                element.Children.push_back(Element(depth + 1));
            } else {
                // With no further "<" the text runs to the end, and the next round reports the
                // element as not closed.
                std::size_t next = std::min(FText.find('<', FPos), FText.size());
                // Pieces around children are joined, whitespace included: "a<b/>c" gives the text
                // "ac".
                element.Text += Decoded(FText.substr(FPos, next - FPos));
                FPos = next;
            }
        }
    }

    // Not a copy: the text must outlive the parser.
    std::string_view FText;
    std::size_t FPos = 0;
    int FElements = 0;
};

} // namespace

TXmlElement ParseXml(std::string_view text) { return TXmlParser(text).Document(); }

} // namespace halvix
