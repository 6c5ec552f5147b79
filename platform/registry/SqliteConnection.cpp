// SQLite connection, statements and write transactions; every failure becomes an
// ESqliteError carrying SQLite's own message.
#include "platform/registry/SqliteConnection.h"

#include "platform/registry/SqliteEngine.h"

#include <utility>

namespace halvix {

TSqliteStatement::TSqliteStatement(TSqliteConnection& connection, std::string_view sql)
    : Owner(&connection), Sql(sql), Stmt(connection.TakeIdle(Sql)) {
    if (Stmt) return;
    const int rc =
        Owner->Sqlite->PrepareV2(Owner->Db, Sql.data(), static_cast<int>(Sql.size()), &Stmt, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
}

TSqliteStatement::TSqliteStatement(TSqliteStatement&& other) noexcept
    : Owner(other.Owner), Sql(std::move(other.Sql)), Stmt(std::exchange(other.Stmt, nullptr)) {}

TSqliteStatement::~TSqliteStatement() {
    if (Stmt) Owner->PutIdle(Sql, Stmt);
}

TSqliteStatement& TSqliteStatement::Bind(int index, std::int64_t value) {
    const int rc = Owner->Sqlite->BindInt64(Stmt, index, value);
    if (rc != SQLITE_OK) Fail(rc);
    return *this;
}

TSqliteStatement& TSqliteStatement::Bind(int index, std::string_view bytes) {
    // An empty blob still needs a non-null pointer, or SQLite binds NULL.
    const char* data = bytes.empty() ? "" : bytes.data();
    const int rc = Owner->Sqlite->BindBlob64(Stmt, index, data, bytes.size(), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) Fail(rc);
    return *this;
}

TSqliteStatement& TSqliteStatement::BindInPlace(int index, std::string_view bytes) {
    const char* data = bytes.empty() ? "" : bytes.data();
    const int rc = Owner->Sqlite->BindBlob64(Stmt, index, data, bytes.size(), SQLITE_STATIC);
    if (rc != SQLITE_OK) Fail(rc);
    return *this;
}

bool TSqliteStatement::Step() {
    const int rc = Owner->Sqlite->Step(Stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(rc);
}

void TSqliteStatement::Run() {
    while (Step()) {
    }
}

void TSqliteStatement::Reset() { Owner->Sqlite->Reset(Stmt); }

std::int64_t TSqliteStatement::ColumnInt(int column) const {
    return Owner->Sqlite->ColumnInt64(Stmt, column);
}

std::string TSqliteStatement::ColumnBytes(int column) const { return std::string(ColumnView(column)); }

std::string_view TSqliteStatement::ColumnView(int column) const {
    const void* data = Owner->Sqlite->ColumnBlob(Stmt, column);
    const int size = Owner->Sqlite->ColumnBytes(Stmt, column);
    if (!data || size <= 0) return {};
    return std::string_view(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

bool TSqliteStatement::ColumnIsNull(int column) const {
    return Owner->Sqlite->ColumnType(Stmt, column) == SQLITE_NULL;
}

void TSqliteStatement::Fail(int code) const {
    // Leave the statement reusable; the error text is read before resetting.
    ESqliteError error(code & 0xff, Owner->Sqlite->ErrMsg(Owner->Db));
    if (Stmt) Owner->Sqlite->Reset(Stmt);
    throw error;
}

TSqliteConnection::TSqliteConnection(const std::string& fileName, int flags)
    : Sqlite(TSqliteEngine::Acquire()) {
    const int rc = Sqlite->OpenV2(fileName.c_str(), &Db, flags, nullptr);
    if (rc != SQLITE_OK) {
        ESqliteError error(rc & 0xff, Db ? Sqlite->ErrMsg(Db) : Sqlite->ErrStr(rc));
        Sqlite->Close(Db);
        throw error;
    }
}

TSqliteConnection::~TSqliteConnection() {
    for (auto& [sql, statement] : Idle) Sqlite->Finalize(statement);
    Sqlite->Close(Db);
}

void TSqliteConnection::Fail(int code) const {
    const char* message = Db ? Sqlite->ErrMsg(Db) : Sqlite->ErrStr(code);
    throw ESqliteError(code & 0xff, message ? message : "unknown SQLite error");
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
    Sqlite->Reset(statement);
    Sqlite->ClearBindings(statement);
    if (!Idle.emplace(sql, statement).second) Sqlite->Finalize(statement);
}

void TSqliteConnection::Execute(const std::string& sql) {
    const int rc = Sqlite->Exec(Db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
}

std::int64_t TSqliteConnection::QueryInt(const std::string& sql) {
    TSqliteStatement statement = Prepare(sql);
    return statement.Step() ? statement.ColumnInt(0) : 0;
}

bool TSqliteConnection::InTransaction() const { return Sqlite->GetAutocommit(Db) == 0; }

int TSqliteConnection::Changes() const { return Sqlite->Changes(Db); }

std::int64_t TSqliteConnection::LastInsertRowid() const { return Sqlite->LastInsertRowid(Db); }

TWriteTransaction::TWriteTransaction(TSqliteConnection& connection)
    : Connection(connection), Nested(connection.InTransaction()) {
    Connection.Execute(Nested ? "SAVEPOINT halvix_write" : "BEGIN IMMEDIATE");
    if (Nested || !Connection.WriteCheck) return;
    try {
        Connection.WriteCheck(); // under the write lock, so nobody changes the file meanwhile
    } catch (...) {              // the destructor does not run for a constructor that throws
        Connection.Sqlite->Exec(Connection.Db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

TWriteTransaction::~TWriteTransaction() {
    if (Done) return;
    // Rolling back cannot be reported from here; SQLite may already have rolled
    // back by itself after an I/O error, which leaves nothing to undo.
    if (Nested)
        Connection.Sqlite->Exec(Connection.Db, "ROLLBACK TO halvix_write; RELEASE halvix_write", nullptr,
                                nullptr, nullptr);
    else if (Connection.InTransaction())
        Connection.Sqlite->Exec(Connection.Db, "ROLLBACK", nullptr, nullptr, nullptr);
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
        Connection.Sqlite->Exec(Connection.Db, "COMMIT", nullptr, nullptr, nullptr);
}

} // namespace halvix
