#include "persistor/ControlEscapes.h"

namespace halvix {

std::string EscapeControls(std::string_view Text) {
    std::string out;
    out.reserve(Text.size());
    for (char c : Text) {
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

std::string UnescapeControls(std::string_view Text) {
    std::string out;
    out.reserve(Text.size());
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == '^' && i + 1 < Text.size() && Text[i + 1] >= 'A' && Text[i + 1] <= 'Z') {
            out += static_cast<char>(Text[i + 1] - 65);
            ++i;
        } else {
            out += Text[i];
        }
    }
    return out;
}

} // namespace halvix
