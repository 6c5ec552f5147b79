#include "platform/widgetset/headless/HeadlessTextExtent.h"

#include <algorithm>
#include <vector>

#include "platform/forms/Font.h"

namespace halvix {

namespace {

int CodePoints(const std::string& text) {
    return int(std::count_if(text.begin(), text.end(),
                             [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The text's lines: split at line feeds (a carriage return before one is dropped).
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else if (c != '\r')
            lines.back() += c;
    }
    return lines;
}

// Fills lines word by word; a word longer than the width stands on a line of its own.
int WrappedLineCount(const std::string& line, int advance, int wrapWidth, int& widest) {
    int count = 1, used = 0;
    size_t at = 0;
    while (at <= line.size()) {
        size_t end = std::min(line.find(' ', at), line.size());
        int word = CodePoints(line.substr(at, end - at)) * advance;
        int needed = used == 0 ? word : used + advance + word;
        if (used > 0 && needed > wrapWidth) ++count, needed = word;
        used = needed;
        widest = std::max(widest, used);
        at = end + 1;
    }
    return count;
}

} // namespace

TSize HeadlessTextExtent(const TFont& font, const std::string& text, int wrapWidth) {
    int pixels = font.PixelHeight();
    int advance = (pixels + 1) / 2, lineHeight = (pixels * 6 + 2) / 5;
    int widest = 0, lineCount = 0;
    for (const std::string& line : Lines(text)) {
        if (wrapWidth > 0) {
            lineCount += WrappedLineCount(line, advance, wrapWidth, widest);
        } else {
            widest = std::max(widest, CodePoints(line) * advance);
            ++lineCount;
        }
    }
    return {widest, lineCount * lineHeight};
}

} // namespace halvix
