// SQLite connection, statements and write transactions; every failure becomes an
// ESqliteError carrying SQLite's own message.
#include "platform/registry/SqliteConnection.h"

#include <sqlite3.h>

#include <utility>

namespace halvix {

namespace {

[[noreturn]] void ThrowError(sqlite3* db, int code) {
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    throw ESqliteError(code & 0xff, message ? message : "unknown SQLite error");
}

} // namespace

TSqliteStatement::TSqliteStatement(TSqliteConnection& connection, std::string_view sql)
    : Owner(&connection), Sql(sql), Stmt(connection.TakeIdle(Sql)) {
    if (Stmt) return;
    const int rc = sqlite3_prepare_v2(Owner->Db, Sql.data(), static_cast<int>(Sql.size()), &Stmt, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
}

TSqliteStatement::TSqliteStatement(TSqliteStatement&& other) noexcept
    : Owner(other.Owner), Sql(std::move(other.Sql)), Stmt(std::exchange(other.Stmt, nullptr)) {}

TSqliteStatement::~TSqliteStatement() {
    if (Stmt) Owner->PutIdle(Sql, Stmt);
}

TSqliteStatement& TSqliteStatement::Bind(int index, std::int64_t value) {
    const int rc = sqlite3_bind_int64(Stmt, index, value);
    if (rc != SQLITE_OK) Fail(rc);
    return *this;
}

TSqliteStatement& TSqliteStatement::Bind(int index, std::string_view bytes) {
    // An empty blob still needs a non-null pointer, or SQLite binds NULL.
    const char* data = bytes.empty() ? "" : bytes.data();
    const int rc = sqlite3_bind_blob64(Stmt, index, data, bytes.size(), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) Fail(rc);
    return *this;
}

bool TSqliteStatement::Step() {
    const int rc = sqlite3_step(Stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(rc);
}

void TSqliteStatement::Run() {
    while (Step()) {
    }
}

void TSqliteStatement::Reset() { sqlite3_reset(Stmt); }

std::int64_t TSqliteStatement::ColumnInt(int column) const { return sqlite3_column_int64(Stmt, column); }

std::string TSqliteStatement::ColumnBytes(int column) const {
    const void* data = sqlite3_column_blob(Stmt, column);
    const int size = sqlite3_column_bytes(Stmt, column);
    if (!data || size <= 0) return {};
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

bool TSqliteStatement::ColumnIsNull(int column) const {
    return sqlite3_column_type(Stmt, column) == SQLITE_NULL;
}

void TSqliteStatement::Fail(int code) const {
    // Leave the statement reusable; the error text is read before resetting.
    ESqliteError error(code & 0xff, sqlite3_errmsg(Owner->Db));
    if (Stmt) sqlite3_reset(Stmt);
    throw error;
}

TSqliteConnection::TSqliteConnection(const std::string& fileName, int flags) {
    const int rc = sqlite3_open_v2(fileName.c_str(), &Db, flags, nullptr);
    if (rc != SQLITE_OK) {
        ESqliteError error(rc & 0xff, Db ? sqlite3_errmsg(Db) : sqlite3_errstr(rc));
        sqlite3_close(Db);
        throw error;
    }
}

TSqliteConnection::~TSqliteConnection() {
    for (auto& [sql, statement] : Idle) sqlite3_finalize(statement);
    sqlite3_close(Db);
}

sqlite3_stmt* TSqliteConnection::TakeIdle(const std::string& sql) {
    const auto it = Idle.find(sql);
    if (it == Idle.end()) return nullptr;
    sqlite3_stmt* statement = it->second;
    Idle.erase(it);
    return statement;
}

// An idle statement holds no lock: it is reset, and its parameters are cleared.
void TSqliteConnection::PutIdle(const std::string& sql, sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (!Idle.emplace(sql, statement).second) sqlite3_finalize(statement);
}

void TSqliteConnection::Execute(const std::string& sql) {
    const int rc = sqlite3_exec(Db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) ThrowError(Db, rc);
}

std::int64_t TSqliteConnection::QueryInt(const std::string& sql) {
    TSqliteStatement statement = Prepare(sql);
    return statement.Step() ? statement.ColumnInt(0) : 0;
}

bool TSqliteConnection::InTransaction() const { return sqlite3_get_autocommit(Db) == 0; }

int TSqliteConnection::Changes() const { return sqlite3_changes(Db); }

TWriteTransaction::TWriteTransaction(TSqliteConnection& connection)
    : Connection(connection), Nested(connection.InTransaction()) {
    Connection.Execute(Nested ? "SAVEPOINT halvix_write" : "BEGIN IMMEDIATE");
    if (Nested || !Connection.WriteCheck) return;
    try {
        Connection.WriteCheck(); // under the write lock, so nobody changes the file meanwhile
    } catch (...) {              // the destructor does not run for a constructor that throws
        sqlite3_exec(Connection.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

TWriteTransaction::~TWriteTransaction() {
    if (Done) return;
    // Rolling back cannot be reported from here; SQLite may already have rolled
    // back by itself after an I/O error, which leaves nothing to undo.
    if (Nested)
        sqlite3_exec(Connection.Handle(), "ROLLBACK TO halvix_write; RELEASE halvix_write", nullptr, nullptr,
                     nullptr);
    else if (Connection.InTransaction())
        sqlite3_exec(Connection.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void TWriteTransaction::Commit() {
    Connection.Execute(Nested ? "RELEASE halvix_write" : "COMMIT");
    Done = true;
}

TReadTransaction::TReadTransaction(TSqliteConnection& connection)
    : Connection(connection), Outer(!connection.InTransaction()) {
    if (Outer) Connection.Execute("BEGIN");
}

TReadTransaction::~TReadTransaction() {
    // A read transaction has nothing to keep; ending it only releases the read lock.
    if (Outer && Connection.InTransaction())
        sqlite3_exec(Connection.Handle(), "COMMIT", nullptr, nullptr, nullptr);
}

} // namespace halvix
