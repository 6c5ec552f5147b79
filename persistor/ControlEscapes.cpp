#include "persistor/ControlEscapes.h"

namespace halvix {

std::string EscapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32) {
            out += '^';
            out += static_cast<char>(byte + 65);
        } else {
            out += c;
        }
    }
    return out;
}

std::string UnescapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '^' && i + 1 < text.size() && text[i + 1] >= 'A' && text[i + 1] <= 'Z') {
            out += static_cast<char>(text[i + 1] - 65);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace halvix
