// Export of a key (with its subkeys) to the registry's text form, and import of
// such a text into a hive in one transaction.
#pragma once

#include "platform/registry/RegText.h"
#include "platform/registry/Registry.h"

#include <string>

namespace halvix {

// Opens the key, creating it when missing, or fails saying why (a name not allowed,
// deeper than MaxKeyDepth, a hive that cannot be written).
void OpenOrCreateKey(TRegistry& registry, const TRegKeyName& key);

// The key, its values and all its subkeys, depth first; throws when the key is missing.
std::string ExportKey(TRegistry& registry, const TRegKeyName& key);

// Applies a whole text or nothing. Each section's key is created when missing;
// its values are written over existing ones, or, with replaceValues, become the
// key's only values. Returns the number of sections applied.
std::size_t ImportText(TRegistry& registry, std::string_view text, bool replaceValues);

} // namespace halvix
