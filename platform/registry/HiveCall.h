// Helpers shared by the parts of TRegistry: SQLite failures reported with the
// hive's name, and whether a key row is there.
#pragma once

#include "platform/registry/Hive.h"

#include <cstdint>

namespace halvix {

// Runs queries on the hive; a SQLite failure becomes an error naming the file.
template <class F>
auto HiveCall(THive& hive, F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const ESqliteError& error) {
        throw ERegistryException("Registry hive '" + hive.FileName() + "': " + error.message());
    }
}

inline bool KeyRowExists(TSqliteConnection& db, std::int64_t id) {
    return db.Prepare("SELECT 1 FROM keys WHERE id = ?1").Bind(1, id).Step();
}

} // namespace halvix
