// Writes a compiled pattern item by item, so that member and literal bytes that look like
// opcodes are shown as the data they are.
#include "strutils/PatternDump.h"

#include "strutils/PatternItems.h"
#include "strutils/PatternMatcher.h"

namespace halvix {

namespace {

std::string Number(unsigned char b) { return "#" + std::to_string(b); }

std::string DataByte(unsigned char b) {
    return (b > ' ' && b < 127) ? std::string(1, static_cast<char>(b)) : Number(b);
}

void AppendWord(std::string& out, const std::string& word) {
    if (!out.empty()) out += ' ';
    out += word;
}

} // namespace

std::string DumpPattern(const std::string& compiled) {
    std::string out;
    for (int item = 1; item <= static_cast<int>(compiled.size());) {
        const int length = ItemLengthOrZero(compiled, item);
        if (length == 0) {
            AppendWord(out, "<bad>");
            break;
        }
        const char op = compiled[static_cast<std::size_t>(item - 1)];
        AppendWord(out, std::string(1, op));
        for (int k = item + 1; k < item + length; ++k) {
            const auto b = static_cast<unsigned char>(compiled[static_cast<std::size_t>(k - 1)]);
            const bool isCount = k == item + 1 && (op == opSet || op == opNotSet);
            AppendWord(out, isCount ? Number(b) : DataByte(b));
        }
        item += length;
    }
    return out;
}

} // namespace halvix
