// Root key names, name folding and the mapping of stored types to data kinds.
#include "platform/registry/RegistryTypes.h"

#include <array>

namespace halvix {

namespace {

// Translates between root codes and names through one table, folds names for comparison, and sorts
// stored types into data kinds.
struct RootName {
    HKEY Root;
    std::string_view Name;
    std::string_view Short;
};

constexpr std::array<RootName, 5> RootNames{{
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT", "HKCR"},
    {HKEY_CURRENT_USER, "HKEY_CURRENT_USER", "HKCU"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE", "HKLM"},
    {HKEY_USERS, "HKEY_USERS", "HKU"},
    {HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG", "HKCC"},
}};

} // namespace

std::string_view RootKeyName(HKEY root) {
    for (const RootName& r : RootNames)
        if (r.Root == root) return r.Name;
    // FormatKeyName would then write a name without a root.
    return {};
}

std::optional<HKEY> RootKeyByName(std::string_view name) {
    const std::string folded = FoldName(name);
    for (const RootName& r : RootNames)
        if (folded == FoldName(r.Name) || folded == FoldName(r.Short)) return r.Root;
    return std::nullopt;
}

std::string FoldName(std::string_view name) {
    std::string folded(name);
    // Only A-Z change, whatever the locale. Hive rows are stored and found by this fold, and
    // FoldInto in RegistryValues.cpp repeats it, so the two must stay alike.
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

TRegDataType DataTypeOf(std::uint32_t regType) {
    switch (regType) {
    case REG_SZ:
        return TRegDataType::rdString;
    case REG_EXPAND_SZ:
        return TRegDataType::rdExpandString;
    case REG_DWORD:
        return TRegDataType::rdInteger;
    case REG_BINARY:
        return TRegDataType::rdBinary;
    // REG_NONE, REG_MULTI_SZ and REG_QWORD end here, so GetDataType answers for them as for an
    // absent value.
    default:
        return TRegDataType::rdUnknown;
    }
}

} // namespace halvix
