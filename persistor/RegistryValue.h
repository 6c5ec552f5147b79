// A variant kept as one registry value, the way the persistor editor keeps its geometry:
// WriteRegistryValue stores integers and Booleans as REG_DWORD, floating-point numbers,
// currency and dates as 8 bytes of REG_BINARY, strings as REG_SZ, and nothing else;
// ReadRegistryValue gives back strings and REG_DWORDs, and the default for the rest.
#pragma once

#include <string>

#include "platform/automation/Variant.h"
#include "platform/registry/RegistryTypes.h"

namespace halvix {

// Writes Value as Name under Key (taken from RootKey, a leading "\" ignored; created when
// missing). False, writing nothing, for a variant type without a registry form. A key that
// could not be opened makes the write fail with ERegistryException.
bool WriteRegistryValue(HKEY RootKey, const std::string& Key, const std::string& Name, const Variant& Value);

// The value Name under Key (created when missing): a string variant for REG_SZ and
// REG_EXPAND_SZ (up to the first zero byte), an integer variant for REG_DWORD, Default
// for anything else and when there is no such value.
Variant ReadRegistryValue(HKEY RootKey, const std::string& Key, const std::string& Name,
                          const Variant& Default);

} // namespace halvix
