/*
 * Reads the text line by line into sections, each a list of key and value pairs in file order. A
 * line in brackets opens a section, and later pairs go to the last one opened. Values are trimmed
 * first and unescaped afterwards, while keys are only trimmed.
 */
#include "importers/IniText.h"

namespace halvix {

namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::string Unescaped(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash that ends the value has nothing to escape and is kept.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[i + 1]) {
        case '\\':
            out += '\\';
            break;
        case 's':
            out += ' ';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            out += '\\';
            continue; // not an escape: the next character is read as it is
        }
        // Passes over the escape's second character, so two backslashes followed by "s" give a
        // backslash and "s", not a backslash and a space.
        ++i;
    }
    return out;
}

} // namespace

const std::string* TIniSection::Find(std::string_view key) const {
    // When a key is repeated, its first value is the one found.
    for (const auto& [name, value] : Values)
        if (name == key) return &value;
    return nullptr;
}

std::string TIniSection::Get(std::string_view key) const {
    const std::string* value = Find(key);
    return value ? *value : std::string();
}

std::vector<TIniSection> ParseIni(std::string_view text) {
    std::vector<TIniSection> sections;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = Trimmed(text.substr(0, end));
        // The last line may lack a line break; the rest is then consumed whole, which ends the
        // loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            sections.push_back({std::string(line.substr(1, line.size() - 2)), {}});
            continue;
        }
        std::size_t eq = line.find('=');
        // A pair before the first section has no owner and is dropped.
        if (eq == std::string_view::npos || sections.empty()) continue;
        sections.back().Values.emplace_back(std::string(Trimmed(line.substr(0, eq))),
                                            Unescaped(Trimmed(line.substr(eq + 1))));
    }
    return sections;
}

} // namespace halvix
