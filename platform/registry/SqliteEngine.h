// The SQLite engine, loaded while a connection needs it: the library comes with the first
// connection and goes with the last, so a program that sits idle between uses of its
// settings holds none of the engine's code or memory. A program linked with SQLite keeps
// it loaded; the same entry points serve it then.
#pragma once

#include <sqlite3.h>

#include <memory>

namespace halvix {

// The entry points used here, named after SQLite's own without their prefix.
struct TSqliteEngine {
    decltype(&sqlite3_open_v2) OpenV2 = nullptr;
    decltype(&sqlite3_close) Close = nullptr;
    decltype(&sqlite3_errmsg) ErrMsg = nullptr;
    decltype(&sqlite3_errstr) ErrStr = nullptr;
    decltype(&sqlite3_prepare_v2) PrepareV2 = nullptr;
    decltype(&sqlite3_finalize) Finalize = nullptr;
    decltype(&sqlite3_reset) Reset = nullptr;
    decltype(&sqlite3_clear_bindings) ClearBindings = nullptr;
    decltype(&sqlite3_bind_int64) BindInt64 = nullptr;
    decltype(&sqlite3_bind_blob64) BindBlob64 = nullptr;
    decltype(&sqlite3_step) Step = nullptr;
    decltype(&sqlite3_column_int64) ColumnInt64 = nullptr;
    decltype(&sqlite3_column_blob) ColumnBlob = nullptr;
    decltype(&sqlite3_column_bytes) ColumnBytes = nullptr;
    decltype(&sqlite3_column_type) ColumnType = nullptr;
    decltype(&sqlite3_exec) Exec = nullptr;
    decltype(&sqlite3_get_autocommit) GetAutocommit = nullptr;
    decltype(&sqlite3_changes) Changes = nullptr;
    decltype(&sqlite3_last_insert_rowid) LastInsertRowid = nullptr;
    decltype(&sqlite3_db_readonly) DbReadonly = nullptr;
    decltype(&sqlite3_busy_timeout) BusyTimeout = nullptr;
    decltype(&sqlite3_db_config) DbConfig = nullptr;
    decltype(&sqlite3_extended_result_codes) ExtendedResultCodes = nullptr;
    decltype(&sqlite3_shutdown) Shutdown = nullptr;

    // The loaded engine, loading it when nothing holds it; throws ESqliteError when the
    // library cannot be loaded or lacks an entry point.
    static std::shared_ptr<const TSqliteEngine> Acquire();
    // Whether the library is in the process now (for the checks of its unloading).
    static bool Loaded();
};

} // namespace halvix
