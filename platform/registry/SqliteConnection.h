// A thin RAII layer over SQLite: a connection, prepared statements with bound
// parameters, and write transactions that roll back unless committed.
#pragma once

#include "platform/registry/RegistryException.h"

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace halvix {

// A failed SQLite call; Code is SQLite's primary result code.
class ESqliteError : public ERegistryException {
public:
    ESqliteError(int code, const std::string& message) : ERegistryException(message), Code(code) {}
    int Code;
};

class TSqliteStatement {
public:
    TSqliteStatement(sqlite3* db, std::string_view sql);
    TSqliteStatement(TSqliteStatement&& other) noexcept;
    TSqliteStatement(const TSqliteStatement&) = delete;
    TSqliteStatement& operator=(const TSqliteStatement&) = delete;
    ~TSqliteStatement();

    // Parameters count from 1. Text and names are bound as blobs: they are bytes.
    TSqliteStatement& Bind(int index, std::int64_t value);
    TSqliteStatement& Bind(int index, std::string_view bytes);

    bool Step();  // true while a row is available
    void Run();   // steps until done
    void Reset(); // ready to run again; bindings are kept

    std::int64_t ColumnInt(int column) const;
    std::string ColumnBytes(int column) const;
    bool ColumnIsNull(int column) const;

private:
    [[noreturn]] void Fail(int code) const;

    sqlite3* Db;
    sqlite3_stmt* Stmt = nullptr;
};

class TSqliteConnection {
public:
    // flags as for sqlite3_open_v2; throws ESqliteError when the file cannot be opened.
    TSqliteConnection(const std::string& fileName, int flags);
    TSqliteConnection(const TSqliteConnection&) = delete;
    TSqliteConnection& operator=(const TSqliteConnection&) = delete;
    ~TSqliteConnection();

    TSqliteStatement Prepare(std::string_view sql) { return TSqliteStatement(Db, sql); }
    void Execute(const std::string& sql); // one or more statements without parameters
    std::int64_t QueryInt(const std::string& sql); // the first column of the first row
    bool InTransaction() const;
    int Changes() const;
    sqlite3* Handle() const { return Db; }

private:
    sqlite3* Db = nullptr;
};

// A write transaction. At the outermost level it takes the write lock at once
// (BEGIN IMMEDIATE), so the busy timeout applies instead of a deadlock error
// when another connection writes too; nested inside another transaction it is a
// savepoint. Without Commit() everything it did is rolled back.
class TWriteTransaction {
public:
    explicit TWriteTransaction(TSqliteConnection& connection);
    TWriteTransaction(const TWriteTransaction&) = delete;
    TWriteTransaction& operator=(const TWriteTransaction&) = delete;
    ~TWriteTransaction();

    void Commit();

private:
    TSqliteConnection& Connection;
    bool Nested;
    bool Done = false;
};

} // namespace halvix
