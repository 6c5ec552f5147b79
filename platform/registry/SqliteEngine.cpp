#include "platform/registry/SqliteEngine.h"

#include "platform/registry/SqliteConnection.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

namespace halvix {

namespace {

constexpr const char* LibraryName = "libsqlite3.so.0";

// The library refers to some 1,600 symbols, most of them its own functions; looked up
// from the program's side, each would pass every library the program loaded first, a
// millisecond and more per load. Binding the library to itself first avoids that. The
// address sanitizer cannot follow such a library, so its builds go without.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HALVIX_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(HALVIX_ADDRESS_SANITIZER)
constexpr int LoadFlags = RTLD_NOW | RTLD_LOCAL;
#else
constexpr int LoadFlags = RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND;
#endif

[[noreturn]] void ThrowLoadError(const std::string& what) {
    const char* reason = dlerror();
    throw ESqliteError(SQLITE_ERROR, "Cannot load the SQLite library " + std::string(LibraryName) + ": " +
                                         what + (reason ? std::string(" (") + reason + ")" : std::string()));
}

template <class F>
void Resolve(void* library, F& entry, const char* name) {
    entry = reinterpret_cast<F>(dlsym(library, name));
    if (!entry) ThrowLoadError(std::string("no ") + name);
}

// Fills every entry point from the library; throws when one is missing.
void ResolveAll(void* library, TSqliteEngine& e) {
    Resolve(library, e.OpenV2, "sqlite3_open_v2");
    Resolve(library, e.Close, "sqlite3_close");
    Resolve(library, e.ErrMsg, "sqlite3_errmsg");
    Resolve(library, e.ErrStr, "sqlite3_errstr");
    Resolve(library, e.PrepareV2, "sqlite3_prepare_v2");
    Resolve(library, e.Finalize, "sqlite3_finalize");
    Resolve(library, e.Reset, "sqlite3_reset");
    Resolve(library, e.ClearBindings, "sqlite3_clear_bindings");
    Resolve(library, e.BindInt64, "sqlite3_bind_int64");
    Resolve(library, e.BindBlob64, "sqlite3_bind_blob64");
    Resolve(library, e.Step, "sqlite3_step");
    Resolve(library, e.ColumnInt64, "sqlite3_column_int64");
    Resolve(library, e.ColumnBlob, "sqlite3_column_blob");
    Resolve(library, e.ColumnBytes, "sqlite3_column_bytes");
    Resolve(library, e.ColumnType, "sqlite3_column_type");
    Resolve(library, e.Exec, "sqlite3_exec");
    Resolve(library, e.GetAutocommit, "sqlite3_get_autocommit");
    Resolve(library, e.Changes, "sqlite3_changes");
    Resolve(library, e.LastInsertRowid, "sqlite3_last_insert_rowid");
    Resolve(library, e.DbReadonly, "sqlite3_db_readonly");
    Resolve(library, e.BusyTimeout, "sqlite3_busy_timeout");
    Resolve(library, e.DbConfig, "sqlite3_db_config");
    Resolve(library, e.ExtendedResultCodes, "sqlite3_extended_result_codes");
    Resolve(library, e.Shutdown, "sqlite3_shutdown");
}

std::mutex Guard;
std::weak_ptr<const TSqliteEngine> Current;

} // namespace

std::shared_ptr<const TSqliteEngine> TSqliteEngine::Acquire() {
    std::lock_guard lock(Guard);
    if (auto engine = Current.lock()) return engine;
    // Only a library that this loads may be shut down: one the program was linked with
    // (or loaded elsewhere) may have connections of its own.
    void* before = dlopen(LibraryName, RTLD_NOW | RTLD_NOLOAD);
    const bool owned = before == nullptr;
    if (before) dlclose(before);
    void* library = dlopen(LibraryName, LoadFlags);
    if (!library) ThrowLoadError("it cannot be opened");
    auto engine = std::make_unique<TSqliteEngine>();
    try {
        ResolveAll(library, *engine);
    } catch (...) {
        dlclose(library);
        throw;
    }
    std::shared_ptr<const TSqliteEngine> shared(engine.release(), [library, owned](const TSqliteEngine* e) {
        std::lock_guard shutdownLock(Guard); // no new connection starts while the engine shuts down
        if (owned) e->Shutdown();            // frees what the engine set up for itself
        delete e;
        dlclose(library);
    });
    Current = shared;
    return shared;
}

bool TSqliteEngine::Loaded() {
    void* library = dlopen(LibraryName, RTLD_NOW | RTLD_NOLOAD);
    if (library) dlclose(library);
    return library != nullptr;
}

} // namespace halvix
