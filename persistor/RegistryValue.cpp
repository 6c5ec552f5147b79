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
void OpenFromRoot(TRegistry& registry, HKEY rootKey, const std::string& key) {
    registry.SetRootKey(rootKey);
    registry.OpenKey(key.starts_with('\\') ? key : "\\" + key, true);
}

} // namespace

bool WriteRegistryValue(HKEY rootKey, const std::string& key, const std::string& name, const Variant& value) {
    std::optional<TRegValue> stored = RegistryForm(name, value);
    TRegistry registry;
    OpenFromRoot(registry, rootKey, key);
    if (!stored) return false;
    registry.WriteValue(*stored);
    return true;
}

Variant ReadRegistryValue(HKEY rootKey, const std::string& key, const std::string& name,
                          const Variant& fallback) {
    TRegistry registry;
    OpenFromRoot(registry, rootKey, key);
    switch (registry.GetDataType(name)) {
    case TRegDataType::rdString:
    case TRegDataType::rdExpandString:
        return Variant(registry.ReadString(name));
    case TRegDataType::rdInteger:
        return Variant(registry.ReadInteger(name));
    default:
        return fallback;
    }
}

} // namespace halvix
