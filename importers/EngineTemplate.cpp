/*
 * Rewrites a foreign address template into one with Halvix's own placeholders, or explains why it
 * cannot. MapTemplate walks the text once, copying plain characters and asking FillOpenSearch or
 * FillKde about each placeholder, then hands the result to Checked for the tests that make sense
 * only on the finished address. A refusal travels as a filled Problem with an empty Address, not
 * as an exception. CleanCaption works on its own and prepares the name shown beside the address.
 */
#include "importers/EngineTemplate.h"

#include <algorithm>
#include <cctype>

namespace halvix {

namespace {

bool IsControl(char c) {
    // Where char is signed, bytes of UTF-8 characters are negative and would count as below 0x20
    // without this cast.
    auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// What a placeholder becomes; Known false for one Halvix cannot fill.
struct TFilled {
    bool Known = false;
    std::string Text;
    bool Query = false;    // the placeholder is the query
    bool Optional = false; // dropped together with its parameter name
};

// The order matters: the exact google: names must come before the general prefix, which fills in
// nothing, and the optional encodings before the test for a trailing "?", which would drop their
// parameter.
TFilled FillOpenSearch(std::string_view name) {
    if (name == "searchTerms") return {true, "{xxyyzz}", true, false};
    if (name == "google:unescapedSearchTerms") return {true, "xxyyzz", true, false};
    if (name == "inputEncoding" || name == "outputEncoding" || name == "inputEncoding?" ||
        name == "outputEncoding?")
        return {true, "UTF-8", false, false};
    if (name == "google:baseURL") return {true, GoogleBaseUrl, false, false};
    if (name.starts_with("google:")) return {true, "", false, false};
    if (name.size() > 1 && name.ends_with('?')) return {true, "", false, true};
    return {};
}

TFilled FillKde(std::string_view name) {
    if (name == "@") return {true, "{xxyyzz}", true, false};
    if (name == "0") return {true, "xxyyzz", true, false};
    return {};
}

// Removes the "name=" that stands right before an optional placeholder left empty, with
// the "&" before it; true when the address now ends with the "?" of its query.
bool DropParameterName(std::string& address) {
    std::size_t separator = address.find_last_of("?&");
    if (separator == std::string::npos) return false;
    std::string_view name = std::string_view(address).substr(separator + 1);
    // Only a bare "name=" at the very end is removed. In "?q=a{x?}" the text after the separator
    // is "q=a", so it stays and the placeholder simply becomes empty.
    if (name.empty() || name.back() != '=' || name.find_first_of("/#=") != name.size() - 1) return false;
    // After "&" the separator goes too: "?q=1&n=" becomes "?q=1". After "?" it stays, so "?n="
    // becomes "?" and the caller learns that the next "&" is superfluous.
    address.erase(address[separator] == '&' ? separator : separator + 1);
    return address.ends_with('?');
}

std::string SchemeOf(std::string_view address) {
    std::size_t colon = address.find(':');
    if (colon == std::string_view::npos) return {};
    std::string scheme(address.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return scheme;
}

TMappedTemplate Refused(std::string problem) { return {{}, std::move(problem)}; }

// The mapped address's own checks: a query in it, a web address, a line of its own.
TMappedTemplate Checked(std::string address, bool hasQuery) {
    if (!hasQuery) return Refused("the address takes no query");
    std::string scheme = SchemeOf(address);
    if (scheme != "http" && scheme != "https")
        return Refused("only http and https addresses are taken, not '" + address.substr(0, 40) + "'");
    if (address.size() > MaxAddressLength)
        return Refused("the address is longer than " + std::to_string(MaxAddressLength) + " bytes");
    return {std::move(address), {}};
}

} // namespace

TMappedTemplate MapTemplate(std::string_view raw, TTemplateSyntax syntax) {
    raw = Trimmed(raw);
    if (raw.empty()) return Refused("no address");
    if (raw.size() > MaxAddressLength)
        return Refused("the address is longer than " + std::to_string(MaxAddressLength) + " bytes");
    if (std::any_of(raw.begin(), raw.end(), IsControl))
        return Refused("the address holds a control character");
    // Halvix would fill its own placeholder in an address that holds it already.
    if (raw.find("xxyyzz") != std::string_view::npos) return Refused("the address holds xxyyzz");
    const bool kde = syntax == TTemplateSyntax::Kde;
    const std::string_view opening = kde ? "\\{" : "{";
    std::string address;
    bool hasQuery = false;
    bool skipAmpersand = false; // after a dropped first parameter, the next one's "&" goes too
    for (std::size_t i = 0; i < raw.size();) {
        if (!raw.substr(i).starts_with(opening)) {
            if (!(skipAmpersand && raw[i] == '&')) address += raw[i];
            skipAmpersand = false;
            ++i;
            continue;
        }
        std::size_t start = i + opening.size();
        std::size_t close = raw.find('}', start);
        if (close == std::string_view::npos) return Refused("a placeholder is not closed");
        std::string_view name = raw.substr(start, close - start);
        TFilled filled = kde ? FillKde(name) : FillOpenSearch(name);
        if (!filled.Known)
            return Refused("needs " + std::string(opening) + std::string(name) +
                           "}, which Halvix cannot fill");
        hasQuery = hasQuery || filled.Query;
        skipAmpersand = filled.Optional && DropParameterName(address);
        address += filled.Text;
        i = close + 1;
    }
    return Checked(std::move(address), hasQuery);
}

std::string CleanCaption(std::string_view raw) {
    std::string caption;
    bool space = false;
    for (char c : raw) {
        if (IsControl(c) || c == ' ') {
            space = true;
            continue;
        }
        // A pending space is written only when another character follows, so leading and trailing
        // runs vanish and inner ones shrink to one.
        if (space && !caption.empty()) caption += ' ';
        space = false;
        caption += c == '=' ? '-' : c;
    }
    if (caption.size() > MaxCaptionLength) {
        // Steps back while the first byte to be cut off is a UTF-8 continuation byte. If a
        // two-byte character occupies bytes 99 and 100, the cut moves from 100 to 99 and the
        // character is dropped whole.
        std::size_t cut = MaxCaptionLength;
        while (cut > 0 && (static_cast<unsigned char>(caption[cut]) & 0xC0) == 0x80) --cut;
        caption.resize(cut);
        while (!caption.empty() && caption.back() == ' ') caption.pop_back();
    }
    return caption;
}

} // namespace halvix
