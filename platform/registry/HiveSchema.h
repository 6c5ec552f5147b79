// The tables of a hive file, how a file is recognised as one, and how a fresh
// one is laid out. Keys form a tree by parent id; each root key is a row whose
// id is fixed by its HKEY code, and values belong to a key and keep their
// creation order in their ids. Names are stored as bytes beside a folded copy
// that makes them unique without regard to case.
#pragma once

#include "platform/registry/RegistryTypes.h"
#include "platform/registry/SqliteConnection.h"

#include <cstdint>

namespace halvix {

inline constexpr std::int32_t HiveApplicationId = 0x486c7652; // "HlvR"
inline constexpr std::int32_t HiveSchemaVersion = 1;

// The row id of a root key; 0 for a code that is no root.
std::int64_t RootKeyId(HKEY root);

enum class THiveKind {
    Registry, // our application id, this schema version and its exact tables
    Empty,    // a database with nothing in it yet
    Newer,    // ours, but written by a later schema version
    Foreign   // anything else that SQLite can read
};

// Looks at the file behind the connection, all in one read transaction; SQLite
// errors (a file that is not a database, a damaged one) pass on as ESqliteError.
THiveKind InspectHive(TSqliteConnection& connection);

// Lays out an empty database as a hive, in one transaction. Returns false, and
// changes nothing, when another connection has given the file content meanwhile.
bool CreateHiveSchema(TSqliteConnection& connection);

} // namespace halvix
