// The registry's vocabulary: root keys, stored data types and a typed value.
// Values keep their data as raw bytes; numbers are stored little-endian.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace halvix {

// A predefined root of the key tree.
using HKEY = std::uint32_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr HKEY HKEY_USERS = 0x80000003u;
inline constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005u;

// The stored type of a value.
inline constexpr std::uint32_t REG_NONE = 0;
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;
inline constexpr std::uint32_t REG_DWORD_BIG_ENDIAN = 5;
inline constexpr std::uint32_t REG_LINK = 6;
inline constexpr std::uint32_t REG_MULTI_SZ = 7;
inline constexpr std::uint32_t REG_QWORD = 11;

// The kinds of data TRegistry reads and writes by name.
enum class TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

struct TRegDataInfo {
    TRegDataType RegData = TRegDataType::rdUnknown;
    std::size_t DataSize = 0;
};

// One value of a key: its name (empty for the key's unnamed value), type and data.
struct TRegValue {
    std::string Name;
    std::uint32_t DataType = REG_NONE;
    std::string Data;

    bool operator==(const TRegValue&) const = default;
};

// "HKEY_LOCAL_MACHINE" for HKEY_LOCAL_MACHINE; empty for a code that is no root.
std::string_view RootKeyName(HKEY root);
// The root named by its full name or its short form ("HKLM"), compared without regard to case.
std::optional<HKEY> RootKeyByName(std::string_view name);
// Names compare as the registry compares them: letters a-z equal to their capitals.
std::string FoldName(std::string_view name);
TRegDataType DataTypeOf(std::uint32_t regType);

} // namespace halvix
