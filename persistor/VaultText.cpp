/*
 * Turns the value list's text into a storable line and back, choosing between two forms. Encoding
 * scans the text to pick the form, and decoding tells them apart by the leading marker alone, so
 * both directions must agree on it.
 */
#include "persistor/VaultText.h"

#include "persistor/ControlEscapes.h"

namespace halvix {

namespace {

constexpr std::string_view Marker = "\x01";

bool NeedsMarkedForm(std::string_view text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '^' || (byte >= 26 && byte < 32)) return true;
    }
    return false;
}

std::string DecodeMarked(std::string_view body) {
    std::string out;
    out.reserve(body.size());
    for (size_t i = 0; i < body.size(); ++i) {
        // A "^" in last place sees a zero byte here, matches neither escape and is copied as it
        // stands.
        const char next = i + 1 < body.size() ? body[i + 1] : '\0';
        if (body[i] == '^' && next == '@') {
            out += '^';
            ++i;
        } else if (body[i] == '^' && next >= 'A' && next <= '`') {
            // "^K" gives 75 - 65 = 10, a line feed; the end of the range, "`", gives 31.
            out += static_cast<char>(next - 65);
            ++i;
        } else {
            out += body[i];
        }
    }
    return out;
}

} // namespace

std::string EncodeVaultText(std::string_view text) {
    if (!NeedsMarkedForm(text)) return EscapeControls(text);
    std::string body;
    body.reserve(text.size() + 8);
    for (char c : text) {
        body += c;
        if (c == '^') body += '@';
    }
    // The marker goes on after escaping, which would otherwise rewrite it.
    return std::string(Marker) + EscapeControls(body);
}

std::string DecodeVaultText(std::string_view stored) {
    if (stored.starts_with(Marker)) return DecodeMarked(stored.substr(Marker.size()));
    return UnescapeControls(stored);
}

} // namespace halvix
