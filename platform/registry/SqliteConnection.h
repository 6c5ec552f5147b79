// A thin RAII layer over SQLite: a connection, prepared statements with bound
// parameters (kept by the connection for reuse), and write transactions that
// roll back unless committed.
#pragma once

#include "platform/registry/RegistryException.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace halvix {

struct TSqliteEngine;

// A failed SQLite call; Code is SQLite's primary result code.
class ESqliteError : public ERegistryException {
public:
    ESqliteError(int code, const std::string& message) : ERegistryException(message), Code(code) {}
    int Code;
};

class TSqliteConnection;

class TSqliteStatement {
public:
    TSqliteStatement(TSqliteConnection& connection, std::string_view sql);
    TSqliteStatement(TSqliteStatement&& other) noexcept;
    TSqliteStatement(const TSqliteStatement&) = delete;
    TSqliteStatement& operator=(const TSqliteStatement&) = delete;
    ~TSqliteStatement();

    // Parameters count from 1. Text and names are bound as blobs: they are bytes.
    TSqliteStatement& Bind(int index, std::int64_t value);
    TSqliteStatement& Bind(int index, std::string_view bytes);
    // Binds the bytes where they lie, without a copy: they must stay as they are until the
    // statement has run and the parameter is bound again or the statement is dropped.
    TSqliteStatement& BindInPlace(int index, std::string_view bytes);

    bool Step();  // true while a row is available
    void Run();   // steps until done
    void Reset(); // ready to run again; bindings are kept

    std::int64_t ColumnInt(int column) const;
    std::string ColumnBytes(int column) const;
    // The column's bytes where SQLite keeps them: valid until the next step or reset.
    std::string_view ColumnView(int column) const;
    bool ColumnIsNull(int column) const;

private:
    [[noreturn]] void Fail(int code) const;

    TSqliteConnection* FOwner;
    std::string FSql;
    sqlite3_stmt* FStmt = nullptr;
};

class TSqliteConnection {
public:
    // flags as for sqlite3_open_v2; throws ESqliteError when the file cannot be opened.
    TSqliteConnection(const std::string& fileName, int flags);
    TSqliteConnection(const TSqliteConnection&) = delete;
    TSqliteConnection& operator=(const TSqliteConnection&) = delete;
    ~TSqliteConnection();

    TSqliteStatement Prepare(std::string_view sql) { return TSqliteStatement(*this, sql); }
    void Execute(const std::string& sql);          // one or more statements without parameters
    std::int64_t QueryInt(const std::string& sql); // the first column of the first row
    bool InTransaction() const;
    int Changes() const;
    std::int64_t LastInsertRowid() const;
    sqlite3* Handle() const { return FDb; }
    // The engine's entry points, for settings that this layer does not wrap.
    const TSqliteEngine& Engine() const { return *FSqlite; }
    // A check run inside each outermost write transaction before anything is written
    // (the hive's test for damage); when it throws, the transaction is rolled back.
    void SetWriteCheck(std::function<void()> check) { FWriteCheck = std::move(check); }

private:
    friend class TSqliteStatement;
    friend class TWriteTransaction;
    friend class TReadTransaction;
    // A statement, once prepared, is kept while idle: the same queries run again
    // and again, and preparing costs more than running them.
    sqlite3_stmt* TakeIdle(const std::string& sql);
    void PutIdle(const std::string& sql, sqlite3_stmt* statement);

    [[noreturn]] void Fail(int code) const;

    std::shared_ptr<const TSqliteEngine> FSqlite; // first: the engine outlives the handle
    sqlite3* FDb = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> FIdle;
    std::function<void()> FWriteCheck;
};

// A read transaction: every query inside it sees the file as it was at its first read,
// whatever other connections commit meanwhile. Ended (committed) when it goes out of scope;
// inside another transaction it does nothing.
class TReadTransaction {
public:
    explicit TReadTransaction(TSqliteConnection& connection);
    TReadTransaction(const TReadTransaction&) = delete;
    TReadTransaction& operator=(const TReadTransaction&) = delete;
    ~TReadTransaction();

private:
    TSqliteConnection& FConnection;
    bool FOuter;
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
    TSqliteConnection& FConnection;
    bool FNested;
    bool FDone = false;
};

} // namespace halvix
