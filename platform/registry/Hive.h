// A hive: the SQLite file that holds the registry. Opening one creates a missing
// file (mode 0600, with its folders) and lays it out; only a file of 0 bytes counts
// as new. A file that cannot be written, or whose folder lets no log be kept beside
// it, gives a hive that reads but refuses every change. A damaged or foreign file is
// an EHiveDamaged and stays exactly as it was: before its first write each
// connection runs SQLite's integrity check (its quick check on a hive of more than
// 4 MiB), and a file that fails it is never written.
#pragma once

#include "platform/registry/SqliteConnection.h"

#include <memory>
#include <string>

namespace halvix {

enum class THiveAccess {
    ReadWrite, // creates a missing file and writes when the file may be written
    ReadOnly   // never creates or changes anything; a missing file reads as empty
};

class THive {
public:
    // $HALVIX_REGISTRY when set, else $XDG_CONFIG_HOME/halvix/registry.db, else
    // ~/.config/halvix/registry.db.
    static std::string DefaultFileName();
    // Whether DefaultFileName() is a file the user named ($HALVIX_REGISTRY), rather
    // than the program's own default location.
    static bool DefaultIsNamed();
    // The hive of DefaultFileName(): the one the current TDefaultHiveSession holds, or
    // without a session a connection of its own.
    static std::shared_ptr<THive> Default();

    explicit THive(std::string fileName, THiveAccess access = THiveAccess::ReadWrite);
    THive(const THive&) = delete;
    THive& operator=(const THive&) = delete;

    const std::string& FileName() const { return FFile; }
    // False for a file the user may not write (no write permission bit, or no
    // right to write it), for one read in place in a folder that cannot be
    // written, and for a file that could not be created.
    bool Writable() const { return FCanWrite; }
    TSqliteConnection& Connection() { return *FDb; }

    // The check before the first write, run once per connection; throws EHiveDamaged,
    // naming the file and the first problem found, when the file is damaged.
    void RequireSound();

private:
    enum class TSoundness { Unknown, Sound, Damaged };

    void OpenFile(bool writable);
    void OpenInPlaceReadOnly();
    void Connect(const std::string& name, int flags);
    void OpenEmptyReadOnly();
    void Configure();
    void CheckKind();
    void LayOut();
    bool IsSound();
    void UseWriteAheadLog();

    std::string FFile;
    bool FCanWrite = false;
    TSoundness FSoundness = TSoundness::Unknown;
    std::string FProblem;
    std::unique_ptr<TSqliteConnection> FDb;
};

} // namespace halvix
