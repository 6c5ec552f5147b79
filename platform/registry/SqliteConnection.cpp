// SQLite connection, statements and write transactions; every failure becomes an
// ESqliteError carrying SQLite's own message.
#include "platform/registry/SqliteConnection.h"

#include "platform/registry/SqliteEngine.h"

#include <utility>

namespace halvix {

// Runs SQL on one SQLite handle, reaching the library through the entry points in FSqlite. A
// statement takes a compiled handle for its SQL text from the connection's FIdle map or prepares a
// new one, is bound, stepped and read, and goes back to the map when destroyed. Statements and
// transactions point at their connection, so it must outlive them. The transaction classes ask
// SQLite whether a transaction is open, which decides if they begin one, nest or do nothing.
TSqliteStatement::TSqliteStatement(TSqliteConnection& connection, std::string_view sql)
    : FOwner(&connection), FSql(sql), FStmt(connection.TakeIdle(FSql)) {
    // A handle from the idle map was reset and cleared when it was put back, so it can be bound at
    // once.
    if (FStmt) return;
    const int rc =
        FOwner->FSqlite->PrepareV2(FOwner->FDb, FSql.data(), static_cast<int>(FSql.size()), &FStmt, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
}

// The source is left with a null FStmt, so its destructor returns nothing and the handle goes back
// to the map once.
TSqliteStatement::TSqliteStatement(TSqliteStatement&& other) noexcept
    : FOwner(other.FOwner), FSql(std::move(other.FSql)), FStmt(std::exchange(other.FStmt, nullptr)) {}

TSqliteStatement::~TSqliteStatement() {
    if (FStmt) FOwner->PutIdle(FSql, FStmt);
}

TSqliteStatement& TSqliteStatement::Bind(int index, std::int64_t value) {
    const int rc = FOwner->FSqlite->BindInt64(FStmt, index, value);
    if (rc != SQLITE_OK) Fail(rc);
    return *this;
}

TSqliteStatement& TSqliteStatement::Bind(int index, std::string_view bytes) {
    // An empty blob still needs a non-null pointer, or SQLite binds NULL.
    const char* data = bytes.empty() ? "" : bytes.data();
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's buffer may go
    // afterwards.
    const int rc = FOwner->FSqlite->BindBlob64(FStmt, index, data, bytes.size(), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) Fail(rc);
    return *this;
}

TSqliteStatement& TSqliteStatement::BindInPlace(int index, std::string_view bytes) {
    const char* data = bytes.empty() ? "" : bytes.data();
    const int rc = FOwner->FSqlite->BindBlob64(FStmt, index, data, bytes.size(), SQLITE_STATIC);
    if (rc != SQLITE_OK) Fail(rc);
    return *this;
}

bool TSqliteStatement::Step() {
    const int rc = FOwner->FSqlite->Step(FStmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(rc);
}

void TSqliteStatement::Run() {
    while (Step()) {
    }
}

// The result is ignored because sqlite3_reset repeats the error of the last step, which Step() has
// already thrown.
void TSqliteStatement::Reset() { FOwner->FSqlite->Reset(FStmt); }

std::int64_t TSqliteStatement::ColumnInt(int column) const {
    return FOwner->FSqlite->ColumnInt64(FStmt, column);
}

std::string TSqliteStatement::ColumnBytes(int column) const { return std::string(ColumnView(column)); }

// A NULL and an empty blob both give an empty view; ColumnIsNull() tells them apart. The pointer
// is fetched before the size, since fetching the blob may convert the value and change its length.
std::string_view TSqliteStatement::ColumnView(int column) const {
    const void* data = FOwner->FSqlite->ColumnBlob(FStmt, column);
    const int size = FOwner->FSqlite->ColumnBytes(FStmt, column);
    if (!data || size <= 0) return {};
    return std::string_view(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

bool TSqliteStatement::ColumnIsNull(int column) const {
    return FOwner->FSqlite->ColumnType(FStmt, column) == SQLITE_NULL;
}

void TSqliteStatement::Fail(int code) const {
    // Leave the statement reusable; the error text is read before resetting.
    ESqliteError error(code & 0xff, FOwner->FSqlite->ErrMsg(FOwner->FDb));
    if (FStmt) FOwner->FSqlite->Reset(FStmt);
    throw error;
}

TSqliteConnection::TSqliteConnection(const std::string& fileName, int flags)
    : FSqlite(TSqliteEngine::Acquire()) {
    const int rc = FSqlite->OpenV2(fileName.c_str(), &FDb, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle. Its message is copied into the error before
        // the close frees it, and the destructor won't run to close it later.
        ESqliteError error(rc & 0xff, FDb ? FSqlite->ErrMsg(FDb) : FSqlite->ErrStr(rc));
        FSqlite->Close(FDb);
        throw error;
    }
}

TSqliteConnection::~TSqliteConnection() {
    // sqlite3_close refuses a connection that still has unfinalized statements, so the idle ones
    // go first.
    for (auto& [sql, statement] : FIdle) FSqlite->Finalize(statement);
    FSqlite->Close(FDb);
}

void TSqliteConnection::Fail(int code) const {
    const char* message = FDb ? FSqlite->ErrMsg(FDb) : FSqlite->ErrStr(code);
    throw ESqliteError(code & 0xff, message ? message : "unknown SQLite error");
}

sqlite3_stmt* TSqliteConnection::TakeIdle(const std::string& sql) {
    const auto it = FIdle.find(sql);
    if (it == FIdle.end()) return nullptr;
    sqlite3_stmt* statement = it->second;
    // Leaving the map gives the statement one user: a second one with the same SQL, alive at the
    // same time, prepares its own.
    FIdle.erase(it);
    return statement;
}

// An idle statement holds no lock: it is reset, and its parameters are cleared.
void TSqliteConnection::PutIdle(const std::string& sql, sqlite3_stmt* statement) {
    FSqlite->Reset(statement);
    // This also drops pointers set by BindInPlace(), whose buffers may soon be gone.
    FSqlite->ClearBindings(statement);
    // When two statements with the same SQL were in use, the first one returned stays and the
    // second is finalized here.
    if (!FIdle.emplace(sql, statement).second) FSqlite->Finalize(statement);
}

void TSqliteConnection::Execute(const std::string& sql) {
    const int rc = FSqlite->Exec(FDb, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
}

std::int64_t TSqliteConnection::QueryInt(const std::string& sql) {
    TSqliteStatement statement = Prepare(sql);
    // No row gives 0, and so does a NULL in the first column.
    return statement.Step() ? statement.ColumnInt(0) : 0;
}

bool TSqliteConnection::InTransaction() const { return FSqlite->GetAutocommit(FDb) == 0; }

int TSqliteConnection::Changes() const { return FSqlite->Changes(FDb); }

std::int64_t TSqliteConnection::LastInsertRowid() const { return FSqlite->LastInsertRowid(FDb); }

TWriteTransaction::TWriteTransaction(TSqliteConnection& connection)
    : FConnection(connection), FNested(connection.InTransaction()) {
    FConnection.Execute(FNested ? "SAVEPOINT halvix_write" : "BEGIN IMMEDIATE");
    if (FNested || !FConnection.FWriteCheck) return;
    try {
        FConnection.FWriteCheck(); // under the write lock, so nobody changes the file meanwhile
    } catch (...) {                // the destructor does not run for a constructor that throws
        FConnection.FSqlite->Exec(FConnection.FDb, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// ROLLBACK TO undoes the work but leaves the savepoint open, hence the RELEASE after it.
TWriteTransaction::~TWriteTransaction() {
    if (FDone) return;
    // Rolling back cannot be reported from here; SQLite may already have rolled
    // back by itself after an I/O error, which leaves nothing to undo.
    if (FNested)
        FConnection.FSqlite->Exec(FConnection.FDb, "ROLLBACK TO halvix_write; RELEASE halvix_write", nullptr,
                                  nullptr, nullptr);
    else if (FConnection.InTransaction())
        FConnection.FSqlite->Exec(FConnection.FDb, "ROLLBACK", nullptr, nullptr, nullptr);
}

void TWriteTransaction::Commit() {
    FConnection.Execute(FNested ? "RELEASE halvix_write" : "COMMIT");
    // Reached only on success: if COMMIT throws, for instance on a busy file, FDone stays false
    // and the destructor rolls back. A released savepoint can still be undone by the outer
    // transaction.
    FDone = true;
}

TReadTransaction::TReadTransaction(TSqliteConnection& connection)
    : FConnection(connection), FOuter(!connection.InTransaction()) {
    // FOuter records who opened the transaction, so the destructor never ends one that belongs to
    // a caller.
    if (FOuter) FConnection.Execute("BEGIN");
}

TReadTransaction::~TReadTransaction() {
    // A read transaction has nothing to keep; ending it only releases the read lock.
    if (FOuter && FConnection.InTransaction())
        FConnection.FSqlite->Exec(FConnection.FDb, "COMMIT", nullptr, nullptr, nullptr);
}

} // namespace halvix
