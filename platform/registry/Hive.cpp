// Finding, creating, opening and recognising the hive file.
#include "platform/registry/Hive.h"

#include "platform/registry/HiveSchema.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvix {

namespace {

constexpr int BusyTimeoutMs = 5000;

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Creates the missing folders above fileName, private to the user; failures show
// later, when the file itself cannot be created.
void CreateParentFolders(const std::string& fileName) {
    for (std::size_t slash = fileName.find('/', 1); slash != std::string::npos;
         slash = fileName.find('/', slash + 1)) {
        ::mkdir(fileName.substr(0, slash).c_str(), 0700);
    }
}

// Whether the file may be changed. The permission bits count even for a user
// whom the system would let write anyway: a hive made read-only stays read-only.
bool MayWrite(const std::string& fileName, const struct stat& info) {
    return (info.st_mode & 0222) != 0 && ::access(fileName.c_str(), W_OK) == 0;
}

[[noreturn]] void ThrowOpenError(const std::string& fileName, const ESqliteError& error) {
    if (error.Code == SQLITE_NOTADB || error.Code == SQLITE_CORRUPT)
        throw ERegistryException("Registry hive '" + fileName +
                                 "' is damaged or not a registry hive (" + error.message() + ")");
    throw ERegistryException("Cannot open registry hive '" + fileName + "': " + error.message());
}

} // namespace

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
    struct TOpened {
        std::shared_ptr<THive> Hive;
        std::string File;
        pid_t Process = 0;
        struct stat Info {};
    };
    static TOpened opened;
    const std::string file = THive::DefaultFileName();
    struct stat info {};
    const bool exists = ::stat(file.c_str(), &info) == 0;
    if (opened.Hive && opened.Process != ::getpid()) {
        // The parent's connection may be neither used nor closed here: it is left alone.
        new std::shared_ptr<THive>(std::move(opened.Hive));
    }
    if (!opened.Hive || !exists || file != opened.File || info.st_dev != opened.Info.st_dev ||
        info.st_ino != opened.Info.st_ino || info.st_mode != opened.Info.st_mode) {
        opened.Hive = std::make_shared<THive>(file);
        opened.File = file;
        opened.Process = ::getpid();
        ::stat(file.c_str(), &opened.Info);
    }
    return opened.Hive;
}

THive::THive(std::string fileName) : File(std::move(fileName)) {
    if (File.empty()) throw ERegistryException("Cannot open registry hive: no file name");
    struct stat info {};
    if (::stat(File.c_str(), &info) != 0) {
        CreateParentFolders(File);
        const int fd = ::open(File.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) {
            OpenEmptyReadOnly(); // the stand-in for a registry the user has no right to change
            return;
        }
        if (fd >= 0) ::close(fd);
        if (::stat(File.c_str(), &info) != 0) {
            OpenEmptyReadOnly();
            return;
        }
    }
    if (!S_ISREG(info.st_mode))
        throw ERegistryException("Cannot open registry hive '" + File + "': not a regular file");
    OpenFile(MayWrite(File, info));
}

void THive::OpenFile(bool writable) {
    try {
        Db = std::make_unique<TSqliteConnection>(
            File, writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
        CanWrite = writable && !sqlite3_db_readonly(Db->Handle(), "main");
        Configure();
        CheckKind();
    } catch (const ESqliteError& error) {
        ThrowOpenError(File, error);
    }
}

void THive::CheckKind() {
    switch (InspectHive(*Db)) {
    case THiveKind::Registry:
        if (CanWrite) UseWriteAheadLog();
        return;
    case THiveKind::Empty:
        if (!CanWrite) {
            OpenEmptyReadOnly();
            return;
        }
        CreateHiveSchema(*Db);
        CheckKind(); // ours now, whether this or another process laid it out
        return;
    case THiveKind::Newer:
        throw ERegistryException("Registry hive '" + File +
                                 "' was written by a newer version of this program");
    case THiveKind::Foreign:
        throw ERegistryException("'" + File + "' is not a registry hive; it is left unchanged");
    }
}

// With a write-ahead log a commit appends to the log instead of syncing the file
// twice, and readers never wait for a writer. A crash or a power loss still
// leaves whole transactions only; a power loss may cost the last of them.
void THive::UseWriteAheadLog() {
    bool inWal = false;
    {
        TSqliteStatement mode = Db->Prepare("PRAGMA journal_mode");
        inWal = mode.Step() && mode.ColumnBytes(0) == "wal";
    } // a statement still running would keep the mode from changing
    if (inWal) return;
    try {
        Db->Execute("PRAGMA journal_mode = WAL");
    } catch (const ESqliteError&) {
        // Another connection has the file open in its current mode; the hive
        // works the same with a rollback journal, and a later open switches it.
    }
}

void THive::OpenEmptyReadOnly() {
    CanWrite = false;
    Db = std::make_unique<TSqliteConnection>(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    Configure();
    CreateHiveSchema(*Db);
    Db->Execute("PRAGMA query_only = 1");
}

void THive::Configure() {
    sqlite3* db = Db->Handle();
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    // The file is outside input: its schema may not run functions with side
    // effects, and SQL may not corrupt it on purpose.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_extended_result_codes(db, 0);
    // The log is folded into the file when it grows, not at every close: each
    // accessor has its own connection, and a checkpoint costs a sync.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Db->Execute("PRAGMA synchronous = NORMAL; PRAGMA journal_size_limit = 1048576");
}

} // namespace halvix
