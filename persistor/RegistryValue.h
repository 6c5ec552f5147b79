// A variant kept as one registry value, the way the persistor editor keeps its geometry:
// WriteRegistryValue stores integers and Booleans as REG_DWORD, floating-point numbers,
// currency and dates as 8 bytes of REG_BINARY, strings as REG_SZ, and nothing else;
// ReadRegistryValue gives back strings and REG_DWORDs, and the default for the rest.
#pragma once

#include <string>

#include "platform/automation/Variant.h"
#include "platform/registry/RegistryTypes.h"

namespace halvix {

// Writes value as name under key (taken from rootKey, a leading "\" ignored; created when
// missing). False, writing nothing, for a variant type without a registry form. A key that
// could not be opened makes the write fail with ERegistryException.
bool WriteRegistryValue(HKEY rootKey, const std::string& key, const std::string& name, const Variant& value);

// The value name under key (created when missing): a string variant for REG_SZ and
// REG_EXPAND_SZ (up to the first zero byte), an integer variant for REG_DWORD, fallback
// for anything else and when there is no such value.
Variant ReadRegistryValue(HKEY rootKey, const std::string& key, const std::string& name,
                          const Variant& fallback);

} // namespace halvix
