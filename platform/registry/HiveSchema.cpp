// Hive tables: creating them in an empty database and recognising them later.
#include "platform/registry/HiveSchema.h"

#include <sqlite3.h>

#include <array>
#include <string>
#include <vector>

namespace halvix {

namespace {

constexpr const char* SchemaSql =
    "CREATE TABLE keys(id INTEGER PRIMARY KEY AUTOINCREMENT, parent INTEGER NOT NULL,"
    " name BLOB NOT NULL, fold BLOB NOT NULL, UNIQUE(parent, fold)) STRICT;"
    "CREATE TABLE vals(id INTEGER PRIMARY KEY, key INTEGER NOT NULL, name BLOB NOT NULL,"
    " fold BLOB NOT NULL, type INTEGER NOT NULL, data BLOB NOT NULL, UNIQUE(key, fold)) STRICT;";

constexpr std::array<HKEY, 5> Roots{HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS,
                                    HKEY_CURRENT_CONFIG};

using SchemaRows = std::vector<std::string>;

// One line per schema object, in name order, for comparing two schemas.
SchemaRows ReadSchema(TSqliteConnection& connection) {
    SchemaRows rows;
    TSqliteStatement statement =
        connection.Prepare("SELECT type, name, tbl_name, ifnull(sql, '') FROM sqlite_schema ORDER BY name");
    while (statement.Step()) {
        rows.push_back(statement.ColumnBytes(0) + '\n' + statement.ColumnBytes(1) + '\n' +
                       statement.ColumnBytes(2) + '\n' + statement.ColumnBytes(3));
    }
    return rows;
}

// What the tables look like in a hive that this code created: taken from a fresh
// in-memory database, so SQLite's own way of storing the statements is matched.
const SchemaRows& ExpectedSchema() {
    static const SchemaRows rows = [] {
        TSqliteConnection memory(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        memory.Execute(SchemaSql);
        return ReadSchema(memory);
    }();
    return rows;
}

bool IsEmptyDatabase(TSqliteConnection& connection) {
    return connection.QueryInt("PRAGMA application_id") == 0 &&
           connection.QueryInt("PRAGMA user_version") == 0 &&
           connection.QueryInt("SELECT count(*) FROM sqlite_schema") == 0;
}

} // namespace

std::int64_t RootKeyId(HKEY root) {
    for (HKEY r : Roots)
        if (r == root) return static_cast<std::int64_t>(root - HKEY_CLASSES_ROOT) + 1;
    return 0;
}

THiveKind InspectHive(TSqliteConnection& connection) {
    // One snapshot: a process laying out the file between two of these reads would
    // otherwise make it look like a foreign database.
    TReadTransaction snapshot(connection);
    const std::int64_t applicationId = connection.QueryInt("PRAGMA application_id");
    const std::int64_t version = connection.QueryInt("PRAGMA user_version");
    if (applicationId == HiveApplicationId) {
        if (version > HiveSchemaVersion) return THiveKind::Newer;
        if (version == HiveSchemaVersion && ReadSchema(connection) == ExpectedSchema())
            return THiveKind::Registry;
        return THiveKind::Foreign;
    }
    return IsEmptyDatabase(connection) ? THiveKind::Empty : THiveKind::Foreign;
}

bool CreateHiveSchema(TSqliteConnection& connection) {
    TWriteTransaction transaction(connection);
    if (!IsEmptyDatabase(connection)) return false;
    connection.Execute(SchemaSql);
    connection.Execute("PRAGMA application_id = " + std::to_string(HiveApplicationId));
    connection.Execute("PRAGMA user_version = " + std::to_string(HiveSchemaVersion));
    TSqliteStatement insert =
        connection.Prepare("INSERT INTO keys(id, parent, name, fold) VALUES(?1, 0, ?2, ?3)");
    for (HKEY root : Roots) {
        const std::string_view name = RootKeyName(root);
        insert.Bind(1, RootKeyId(root)).Bind(2, name).Bind(3, FoldName(name)).Run();
        insert.Reset();
    }
    transaction.Commit();
    return true;
}

} // namespace halvix
