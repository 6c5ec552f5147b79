// The "[Section]" and "key=value" files that Firefox (profiles.ini) and the desktop
// (.desktop files) keep: sections in order, keys as written, values with the desktop
// files' escapes (\\ \s \n \t \r) undone; other backslashes stay, so KDE's \{@} survives.
// Lines that are neither are passed over, as those programs do.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace halvix {

struct TIniSection {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Values;

    // The value of the key (compared exactly), or nothing.
    const std::string* Find(std::string_view key) const;
    std::string Get(std::string_view key) const;
};

std::vector<TIniSection> ParseIni(std::string_view text);

} // namespace halvix
