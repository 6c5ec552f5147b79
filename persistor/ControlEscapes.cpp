/*
 * Turns control bytes into two-character pairs, so a value with line breaks stays on one line of
 * the value list. The walk escapes while collecting and unescapes while applying. A line feed,
 * byte 10, becomes ^K (10 + 65 = 75) and is read back as 75 - 65.
 */
#include "persistor/ControlEscapes.h"

#include <algorithm>

namespace halvix {

namespace {

// Without the cast, bytes from 128 up would be negative where char is signed and count as control
// bytes.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 32; }

} // namespace

// The runs between control bytes are copied whole.
std::string EscapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (auto run = text.begin(); run != text.end();) {
        const auto control = std::find_if(run, text.end(), IsControl);
        out.append(run, control);
        if (control == text.end()) break;
        out += '^';
        out += static_cast<char>(static_cast<unsigned char>(*control) + 65);
        run = control + 1;
    }
    return out;
}

// The runs between carets are copied whole.
std::string UnescapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t caret = text.find('^', i);
        if (caret == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, caret - i));
        if (caret + 1 < text.size() && text[caret + 1] >= 'A' && text[caret + 1] <= 'Z') {
            out += static_cast<char>(text[caret + 1] - 65);
            i = caret + 2;
        } else {
            out += '^';
            // Only the caret is passed, so the next character is examined afresh: ^^A gives a
            // caret and byte 0.
            i = caret + 1;
        }
    }
    return out;
}

} // namespace halvix
