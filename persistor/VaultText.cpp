#include "persistor/VaultText.h"

#include "persistor/ControlEscapes.h"

namespace halvix {

namespace {

constexpr std::string_view Marker = "\x01";

bool NeedsMarkedForm(std::string_view Text) {
    for (char c : Text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '^' || (byte >= 26 && byte < 32)) return true;
    }
    return false;
}

std::string DecodeMarked(std::string_view Body) {
    std::string out;
    out.reserve(Body.size());
    for (size_t i = 0; i < Body.size(); ++i) {
        const char next = i + 1 < Body.size() ? Body[i + 1] : '\0';
        if (Body[i] == '^' && next == '@') {
            out += '^';
            ++i;
        } else if (Body[i] == '^' && next >= 'A' && next <= '`') {
            out += static_cast<char>(next - 65);
            ++i;
        } else {
            out += Body[i];
        }
    }
    return out;
}

} // namespace

std::string EncodeVaultText(std::string_view Text) {
    if (!NeedsMarkedForm(Text)) return EscapeControls(Text);
    std::string body;
    body.reserve(Text.size() + 8);
    for (char c : Text) {
        body += c;
        if (c == '^') body += '@';
    }
    return std::string(Marker) + EscapeControls(body);
}

std::string DecodeVaultText(std::string_view Stored) {
    if (Stored.starts_with(Marker)) return DecodeMarked(Stored.substr(Marker.size()));
    return UnescapeControls(Stored);
}

} // namespace halvix
