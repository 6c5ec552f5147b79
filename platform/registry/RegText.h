// The registry's text form, written by export and read back by import: a header
// line, then sections "[ROOT\key\path]" each followed by its values, one a line.
// The format is described in tool/halvix-registry.md.
#pragma once

#include "platform/registry/RegistryTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace halvix {

inline constexpr std::string_view RegTextHeader = "Halvix Registry Export 1";

// A full key name: a root (long or short name) and a path below it.
struct TRegKeyName {
    HKEY Root = HKEY_CURRENT_USER;
    std::string Path; // names joined by "\", without leading or trailing "\"
};

// "HKLM\Software\x" or "HKEY_LOCAL_MACHINE\Software\x"; throws ERegistryException
// for an unknown root.
TRegKeyName ParseKeyName(std::string_view fullName);
std::string FormatKeyName(const TRegKeyName& key);

struct TRegTextValue {
    TRegValue Value;
    bool Delete = false; // "name"=-
};

struct TRegTextSection {
    TRegKeyName Key;
    bool Delete = false; // [-ROOT\path]
    int Line = 0;
    std::vector<TRegTextValue> Values;
};

std::string FormatRegValue(const TRegValue& value);
std::string FormatSectionLine(const TRegKeyName& key);

// Reads a whole text; a malformed one is an ERegistryException naming the line.
std::vector<TRegTextSection> ParseRegText(std::string_view text);

} // namespace halvix
