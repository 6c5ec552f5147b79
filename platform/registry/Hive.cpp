// Finding, creating, opening and recognising the hive file.
#include "platform/registry/Hive.h"

#include "platform/core/FileDescriptor.h"
#include "platform/core/Files.h"
#include "platform/registry/DefaultHiveSession.h"
#include "platform/registry/HiveSchema.h"
#include "platform/registry/SqliteEngine.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace halvix {

namespace {

constexpr int BusyTimeoutMs = 5000;
// Up to this size (4 MiB at 4 KiB a page) the check before the first write is SQLite's
// integrity check, above it the quick check.
constexpr std::int64_t FullCheckPages = 1024;

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Creates the missing folders above fileName, private to the user.
void CreateParentFolders(const std::string& fileName) {
    const std::size_t slash = fileName.rfind('/');
    if (slash == std::string::npos || slash == 0) return;
    try {
        MakeFolders(fileName.substr(0, slash));
    } catch (const Exception&) { // shown next, and better, when the file itself cannot be created
    }
}

// Whether the file may be changed. The permission bits count even for a user
// whom the system would let write anyway: a hive made read-only stays read-only.
bool MayWrite(const std::string& fileName, const struct stat& info) {
    return (info.st_mode & 0222) != 0 && ::access(fileName.c_str(), W_OK) == 0;
}

// A name that can never be opened, as opposed to a file missing or out of reach
// (which reads as an empty registry the user may not change).
bool NameIsUnusable(int error) { return error == ELOOP || error == ENAMETOOLONG; }

[[noreturn]] void ThrowOpenError(const std::string& fileName, const ESqliteError& error) {
    if (error.Code == SQLITE_NOTADB || error.Code == SQLITE_CORRUPT)
        throw EHiveDamaged("Registry hive '" + fileName + "' is damaged or not a registry hive (" +
                           error.Message() + ")");
    throw ERegistryException("Cannot open registry hive '" + fileName + "': " + error.Message());
}

[[noreturn]] void ThrowForeign(const std::string& fileName) {
    throw EHiveDamaged("'" + fileName + "' is not a registry hive; it is left unchanged");
}

std::uint32_t BigEndian32(const unsigned char* bytes) {
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
           (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);
}

// Read from the file's header without SQLite: a database in write-ahead-log mode
// that is not ours. Opening it through SQLite would leave a log and its index
// beside it. A hive of ours takes that mode only after its header carries our id.
bool IsForeignLoggedDatabase(const std::string& fileName) {
    unsigned char header[100];
    TFileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.Valid()) return false;
    const ssize_t got = ::pread(file.Get(), header, sizeof header, 0);
    file.Reset();
    if (got != static_cast<ssize_t>(sizeof header)) return false;
    const bool database = std::memcmp(header, "SQLite format 3", 16) == 0;
    const bool logged = header[18] == 2 && header[19] == 2;
    return database && logged && BigEndian32(header + 68) != static_cast<std::uint32_t>(HiveApplicationId);
}

// The file's size in bytes, -1 when it cannot be read.
long long FileSize(const std::string& fileName) {
    struct stat info {};
    return ::stat(fileName.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

// "file:" URI of a path, for SQLite's URI parameters.
std::string FileUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 32 || c >= 127) {
            static constexpr char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

} // namespace

bool THive::DefaultIsNamed() { return !EnvironmentValue("HALVIX_REGISTRY").empty(); }

std::string THive::DefaultFileName() {
    std::string file = EnvironmentValue("HALVIX_REGISTRY");
    if (!file.empty()) return file;
    std::string config = EnvironmentValue("XDG_CONFIG_HOME");
    if (config.empty() || config.front() != '/') {
        const std::string home = EnvironmentValue("HOME");
        if (home.empty()) throw ERegistryException("Cannot find the registry hive: HOME is not set");
        config = home + "/.config";
    }
    return config + "/halvix/registry.db";
}

std::shared_ptr<THive> THive::Default() {
    if (TDefaultHiveSession* session = TDefaultHiveSession::Current()) return session->Hive();
    return std::make_shared<THive>(DefaultFileName());
}

THive::THive(std::string fileName, THiveAccess access) : FFile(std::move(fileName)) {
    if (FFile.empty()) throw ERegistryException("Cannot open registry hive: no file name");
    struct stat info {};
    if (::stat(FFile.c_str(), &info) != 0) {
        if (NameIsUnusable(errno))
            throw ERegistryException("Cannot open registry hive '" + FFile + "': " + std::strerror(errno));
        if (access == THiveAccess::ReadOnly) {
            OpenEmptyReadOnly();
            return;
        }
        CreateParentFolders(FFile);
        TFileDescriptor created(::open(FFile.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600));
        if (!created.Valid() && NameIsUnusable(errno))
            throw ERegistryException("Cannot open registry hive '" + FFile + "': " + std::strerror(errno));
        if (!created.Valid() && errno != EEXIST) {
            OpenEmptyReadOnly(); // the stand-in for a registry the user has no right to change
            return;
        }
        created.Reset();
        if (::stat(FFile.c_str(), &info) != 0) {
            OpenEmptyReadOnly();
            return;
        }
    }
    if (!S_ISREG(info.st_mode))
        throw ERegistryException("Cannot open registry hive '" + FFile + "': not a regular file");
    if (IsForeignLoggedDatabase(FFile)) ThrowForeign(FFile);
    OpenFile(access == THiveAccess::ReadWrite && MayWrite(FFile, info));
}

void THive::OpenFile(bool writable) {
    try {
        try {
            Connect(FFile, writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
            FCanWrite = writable && !FDb->Engine().DbReadonly(FDb->Handle(), "main");
            CheckKind();
        } catch (const ESqliteError& error) {
            // The folder lets SQLite create no log or log index beside the file.
            if (error.Code != SQLITE_READONLY && error.Code != SQLITE_CANTOPEN) throw;
            OpenInPlaceReadOnly();
        }
    } catch (const ESqliteError& error) {
        ThrowOpenError(FFile, error);
    }
}

// Reads a hive whose folder may not be written. With a log beside it, SQLite reads
// log and file without changing either; without one, everything is in the file,
// which is then read as it stands, with no index to make.
void THive::OpenInPlaceReadOnly() {
    FDb.reset();
    FCanWrite = false;
    const bool logThere = ::access((FFile + "-wal").c_str(), F_OK) == 0;
    if (logThere)
        Connect(FFile, SQLITE_OPEN_READONLY);
    else
        Connect(FileUri(FFile) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    CheckKind();
}

void THive::Connect(const std::string& name, int flags) {
    FDb = std::make_unique<TSqliteConnection>(name, flags);
    FSoundness = TSoundness::Unknown;
    Configure();
    FDb->SetWriteCheck([this] { RequireSound(); });
}

void THive::CheckKind() {
    THiveKind kind = InspectHive(*FDb);
    // SQLite reads a file of a few bytes as an empty database; only 0 bytes is a new hive.
    if (kind == THiveKind::Empty && FileSize(FFile) != 0)
        throw EHiveDamaged("Registry hive '" + FFile +
                           "' is damaged or not a registry hive (file is not a database)");
    switch (kind) {
    case THiveKind::Registry:
        if (FCanWrite) UseWriteAheadLog();
        return;
    case THiveKind::Empty:
        if (!FCanWrite) {
            OpenEmptyReadOnly();
            return;
        }
        LayOut();
        CheckKind(); // ours now, whether this or another process laid it out
        return;
    case THiveKind::Newer:
        throw ERegistryException("Registry hive '" + FFile +
                                 "' was written by a newer version of this program");
    case THiveKind::Foreign:
        ThrowForeign(FFile);
    }
}

// Looks again under the write lock: another process may have given the file content
// since the first look, and then it is left to what that process made of it.
void THive::LayOut() {
    TWriteTransaction transaction(*FDb);
    if (InspectHive(*FDb) != THiveKind::Empty || FileSize(FFile) != 0) return;
    CreateHiveSchema(*FDb);
    transaction.Commit();
}

void THive::RequireSound() {
    if (!IsSound())
        throw EHiveDamaged("Registry hive '" + FFile + "' is damaged or not a registry hive (" + FProblem +
                           ")");
}

bool THive::IsSound() {
    if (FSoundness != TSoundness::Unknown) return FSoundness == TSoundness::Sound;
    try {
        // The full check also matches every index against its table: a flipped bit there,
        // which the quick check misses, lets a write add a second row for one value. On a
        // settings hive of a few pages either costs under 20 us of CPU; on 100,000 values
        // (3,800 pages) the full one some 60-90 ms, the quick one 26-37 ms (bench_registry).
        const bool small = FDb->QueryInt("PRAGMA page_count") <= FullCheckPages;
        TSqliteStatement check = FDb->Prepare(small ? "PRAGMA integrity_check" : "PRAGMA quick_check");
        FProblem = check.Step() ? check.ColumnBytes(0) : "no answer from the check";
    } catch (const ESqliteError& error) {
        if (error.Code != SQLITE_CORRUPT && error.Code != SQLITE_NOTADB) throw;
        FProblem = error.Message();
    }
    FSoundness = FProblem == "ok" ? TSoundness::Sound : TSoundness::Damaged;
    return FSoundness == TSoundness::Sound;
}

// With a write-ahead log a commit appends to the log instead of syncing the file
// twice, and readers never wait for a writer. A crash or a power loss still
// leaves whole transactions only; a power loss may cost the last of them. A
// damaged file keeps its mode: switching writes to it.
void THive::UseWriteAheadLog() {
    bool inWal = false;
    {
        TSqliteStatement mode = FDb->Prepare("PRAGMA journal_mode");
        inWal = mode.Step() && mode.ColumnBytes(0) == "wal";
    } // a statement still running would keep the mode from changing
    if (inWal || !IsSound()) return;
    try {
        FDb->Execute("PRAGMA journal_mode = WAL");
    } catch (const ESqliteError&) {
        // Another connection has the file open in its current mode; the hive
        // works the same with a rollback journal, and a later open switches it.
    }
}

void THive::OpenEmptyReadOnly() {
    FCanWrite = false;
    FDb = std::make_unique<TSqliteConnection>(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    Configure();
    CreateHiveSchema(*FDb);
    FDb->Execute("PRAGMA query_only = 1");
}

void THive::Configure() {
    sqlite3* db = FDb->Handle();
    const TSqliteEngine& sqlite = FDb->Engine();
    sqlite.BusyTimeout(db, BusyTimeoutMs);
    // The file is outside input: its schema may not run functions with side
    // effects, and SQL may not corrupt it on purpose.
    sqlite.DbConfig(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite.DbConfig(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite.ExtendedResultCodes(db, 0);
    // The log is folded into the file when it grows, not at every close: each
    // accessor has its own connection, and a checkpoint costs a sync.
    sqlite.DbConfig(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    FDb->Execute("PRAGMA synchronous = NORMAL; PRAGMA journal_size_limit = 1048576");
}

} // namespace halvix
