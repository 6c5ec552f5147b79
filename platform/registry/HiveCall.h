// Helpers shared by the parts of TRegistry: SQLite failures reported with the
// hive's name, whether a key row is there, and filling a string list.
#pragma once

#include "platform/core/Strings.h"
#include "platform/core/UpdateScope.h"
#include "platform/registry/Hive.h"

#include <cstdint>
#include <string>
#include <vector>

namespace halvix {

// Runs queries on the hive; a SQLite failure becomes an error naming the file.
template <class F>
auto HiveCall(THive& hive, F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const ESqliteError& error) {
        throw ERegistryException("Registry hive '" + hive.FileName() + "': " + error.Message());
    }
}

inline bool KeyRowExists(TSqliteConnection& db, std::int64_t id) {
    return db.Prepare("SELECT 1 FROM keys WHERE id = ?1").Bind(1, id).Step();
}

// Replaces the lines of strings by names, reporting the change once.
inline void FillStrings(TStrings& strings, const std::vector<std::string>& names) {
    TUpdateScope update(strings);
    strings.Clear();
    for (const std::string& name : names) strings.Add(name);
}

} // namespace halvix
