// The schemes and lengths of addresses that the browser servers accept.
#include "platform/automation/AddressRules.h"

#include <array>
#include <cctype>

#include "platform/automation/OleError.h"

namespace halvix {

namespace {

// Decides from the text alone whether an address may be opened and how long it grows once encoded;
// nothing here keeps state between calls. The scheme check reads the scheme first and compares it
// with a fixed list, so what it cannot read as a scheme is refused along with the unlisted ones.
// The length count walks the address one UTF-8 sequence at a time and only returns a number.
// Comparing that number with a limit is a separate step, for which the caller supplies both
// lengths and the limit.
constexpr std::array<const char*, 5> OpenedSchemes = {"http", "https", "ftp", "file", "mailto"};
constexpr size_t QuotedBytes = 100;

bool IsBrowserIgnored(unsigned char c) { return c == '\t' || c == '\n' || c == '\r'; }

// The byte count of the UTF-8 sequence starting at text[i], or 0 when it is not valid.
size_t Utf8SequenceLength(const std::string& text, size_t i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length;
    unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
    if (lead < 0x80) return 1;
    // C0 and C1 could only begin overlong forms and 80 to BF are continuation bytes, so they all
    // fall through to the final 0, as do F5 and above, which would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a second byte below A0 would spell a value under U+0800, which fits in two
        // bytes. F0 has the same rule below, with 90 as the first byte that reaches U+10000.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; testing this first keeps the loop from
    // reading past the end.
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        const unsigned char c = static_cast<unsigned char>(text[i + k]);
        if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) return 0;
    }
    return length;
}

// '%' is not listed, so an escape already present, such as %20, counts as the three bytes it has
// and is not encoded again.
bool NeedsEncoding(unsigned char c) {
    // Counted high where browsers differ between the parts of an address: better to refuse
    // an address a little below the limit than to hand over one the browser drops in silence.
    return c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '`' || c == '\'' || c == '{' ||
           c == '}' || c == '|' || c == '^';
}

} // namespace

std::string AddressScheme(const std::string& address) {
    size_t i = 0;
    while (i < address.size() && static_cast<unsigned char>(address[i]) <= 0x20) ++i;
    std::string scheme;
    for (; i < address.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(address[i]);
        // Skipped rather than refused, so "java", a tab and "script:" read as "javascript" and
        // cannot pass for something else.
        if (IsBrowserIgnored(c)) continue;
        if (c == ':') return scheme;
        // The first character must be a letter; digits, '+', '-' and '.' count only after it. Any
        // other character before the colon, such as the '/' in "/home/a:b", means there is no
        // scheme.
        const bool valid =
            std::isalpha(c) || (!scheme.empty() && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!valid) return {};
        scheme.push_back(char(std::tolower(c)));
    }
    return {};
}

void CheckAddressScheme(const std::string& address, const std::string& source) {
    if (address.empty()) throw EOleException("Cannot open an empty address", source);
    if (address.find('\0') != std::string::npos)
        throw EOleException("Cannot open an address that contains a zero byte", source);
    const std::string scheme = AddressScheme(address);
    for (const char* opened : OpenedSchemes)
        if (scheme == opened) return;
    const std::string why = scheme.empty() ? "it does not begin with a scheme such as \"http:\""
                                           : "its scheme is \"" + scheme + ":\"";
    throw EOleException("Cannot open " + QuoteAddress(address) + ": " + why +
                            "; only http, https, ftp, file and mailto addresses are opened",
                        source);
}

void CheckAddressLength(size_t length, size_t encodedLength, size_t limit, const std::string& limitName,
                        const std::string& source) {
    // Only the encoded length is held against the limit, and a length equal to it passes; the
    // plain length serves the message.
    if (encodedLength <= limit) return;
    std::string size = std::to_string(length) + " bytes";
    if (encodedLength != length) size += " (" + std::to_string(encodedLength) + " once encoded)";
    throw EOleException("Cannot open an address of " + size + ": " + limitName + " takes at most " +
                            std::to_string(limit) + " bytes",
                        source);
}

size_t EncodedAddressLength(const std::string& address) {
    size_t length = 0;
    for (size_t i = 0; i < address.size();) {
        const size_t sequence = Utf8SequenceLength(address, i);
        if (sequence == 0) {
            length += 9; // U+FFFD, three bytes, each %XX
            ++i;
        } else {
            // A plain ASCII byte counts one and every byte of anything else counts three: "a b"
            // gives 1 + 3 + 1 = 5, and a two-byte letter gives 6.
            length +=
                sequence == 1 && !NeedsEncoding(static_cast<unsigned char>(address[i])) ? 1 : 3 * sequence;
            i += sequence;
        }
    }
    return length;
}

std::string QuoteAddress(const std::string& address) {
    if (address.size() <= QuotedBytes) return "\"" + address + "\"";
    size_t cut = QuotedBytes;
    // The address is longer than the cut here, so address[cut] exists. When a two-byte character
    // fills bytes 99 and 100, byte 100 is a continuation byte and the cut moves back to 99,
    // leaving the whole character out.
    while (cut > 0 && (static_cast<unsigned char>(address[cut]) & 0xC0) == 0x80)
        --cut; // not inside a character
    return "\"" + address.substr(0, cut) + "...\"";
}

} // namespace halvix
