// The variant-type tables of WriteRegistryValue and ReadRegistryValue.
#include "persistor/RegistryValue.h"

#include <bit>
#include <cstdint>
#include <optional>

#include "platform/registry/Registry.h"

namespace halvix {

namespace {

// The low `size` bytes of bits, least significant first.
std::string LittleEndian(uint64_t bits, size_t size) {
    std::string data(size, '\0');
    for (size_t i = 0; i < size; ++i) data[i] = char((bits >> (8 * i)) & 0xFF);
    return data;
}

std::string DoubleBytes(double value) { return LittleEndian(std::bit_cast<uint64_t>(value), 8); }

// The stored form of a variant, or none for a type the registry does not take.
std::optional<TRegValue> RegistryForm(const std::string& name, const Variant& value) {
    switch (value.VarType()) {
    case varSmallint:
    case varInteger:
    case varByte:
    case varBoolean: {
        // A Boolean is stored as 0 or 1, not as the OLE all-bits-set true.
        int32_t number = value.VarType() == varBoolean ? int32_t(value.AsBoolean()) : value.AsInteger();
        return TRegValue{name, REG_DWORD, LittleEndian(uint32_t(number), 4)};
    }
    case varSingle:
    case varDouble:
    case varDate:
        return TRegValue{name, REG_BINARY, DoubleBytes(value.AsDouble())};
    case varCurrency:
        return TRegValue{name, REG_BINARY, LittleEndian(uint64_t(value.AsCurrency()), 8)};
    case varString:
        return TRegValue{name, REG_SZ, value.AsString()};
    default:
        return std::nullopt;
    }
}

// An accessor on RootKey with Key opened (or created); whether that worked shows later,
// when a write to the root fails or a read there finds nothing.
void OpenFromRoot(TRegistry& registry, HKEY RootKey, const std::string& Key) {
    registry.SetRootKey(RootKey);
    registry.OpenKey(Key.starts_with('\\') ? Key : "\\" + Key, true);
}

} // namespace

bool WriteRegistryValue(HKEY RootKey, const std::string& Key, const std::string& Name, const Variant& Value) {
    std::optional<TRegValue> stored = RegistryForm(Name, Value);
    TRegistry registry;
    OpenFromRoot(registry, RootKey, Key);
    if (!stored) return false;
    registry.WriteValue(*stored);
    return true;
}

Variant ReadRegistryValue(HKEY RootKey, const std::string& Key, const std::string& Name,
                          const Variant& Default) {
    TRegistry registry;
    OpenFromRoot(registry, RootKey, Key);
    switch (registry.GetDataType(Name)) {
    case TRegDataType::rdString:
    case TRegDataType::rdExpandString:
        return Variant(registry.ReadString(Name));
    case TRegDataType::rdInteger:
        return Variant(registry.ReadInteger(Name));
    default:
        return Default;
    }
}

} // namespace halvix
