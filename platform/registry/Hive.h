// A hive: the SQLite file that holds the registry. Opening one creates a missing
// file (mode 0600, with its folders) and lays it out; a file that cannot be
// written gives a hive that reads but refuses every change; a damaged or foreign
// file is an ERegistryException and stays exactly as it was.
#pragma once

#include "platform/registry/SqliteConnection.h"

#include <memory>
#include <string>

namespace halvix {

class THive {
public:
    // $HALVIX_REGISTRY when set, else $XDG_CONFIG_HOME/halvix/registry.db, else
    // ~/.config/halvix/registry.db.
    static std::string DefaultFileName();
    // The hive of DefaultFileName(), opened once and shared while the same file stands
    // there with the same mode, in the same process: a new connection reads the file's
    // pages anew, which costs more than a key's values. A file replaced, removed or made
    // read-only is opened afresh; a child after fork() never uses its parent's connection.
    static std::shared_ptr<THive> Default();

    explicit THive(std::string fileName);
    THive(const THive&) = delete;
    THive& operator=(const THive&) = delete;

    const std::string& FileName() const { return File; }
    // False for a file the user may not write (no write permission bit, or no
    // right to write it) and for a file that could not be created.
    bool Writable() const { return CanWrite; }
    TSqliteConnection& Connection() { return *Db; }

private:
    void OpenFile(bool writable);
    void OpenEmptyReadOnly();
    void Configure();
    void CheckKind();
    void UseWriteAheadLog();

    std::string File;
    bool CanWrite = false;
    std::unique_ptr<TSqliteConnection> Db;
};

} // namespace halvix
