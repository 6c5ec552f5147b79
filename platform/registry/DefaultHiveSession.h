// TDefaultHiveSession: the default hive as a program holds it for its settings. While a
// session lasts, THive::Default() hands out the session's hive: opened at its first use
// (after a check the program gives, run once), kept while the same file stands there with
// the same mode, and let go by Release() when the program is about to sit idle; the next
// use opens it again. Without a session every THive::Default() is a connection of its own.
#pragma once

#include "platform/registry/Hive.h"

#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace halvix {

class TDefaultHiveSession {
public:
    // beforeFirstUse: run once, just before the hive is first opened (a check of the file,
    // say); it may use THive::Default() itself, and its error is that first use's.
    explicit TDefaultHiveSession(std::function<void()> beforeFirstUse = nullptr);
    ~TDefaultHiveSession();
    TDefaultHiveSession(const TDefaultHiveSession&) = delete;
    TDefaultHiveSession& operator=(const TDefaultHiveSession&) = delete;

    // The session THive::Default() uses, the one made last that still lasts; none without.
    static TDefaultHiveSession* Current();

    // The hive, opened anew when none is held or the file has changed (replaced, removed,
    // made read-only): a new connection reads the file's pages anew, which costs more than
    // a key's values. A child after fork() gets a connection of its own.
    std::shared_ptr<THive> Hive();
    // Lets the hive go once nobody else holds it: its connection closes, and the SQLite
    // engine is unloaded when no other connection is open.
    void Release();

private:
    bool HeldHiveIsCurrent(const std::string& file) const;

    TDefaultHiveSession* FPrevious;
    std::function<void()> FBeforeFirstUse;
    std::shared_ptr<THive> FHive;
    struct stat FInfo {};
    pid_t FProcess;
};

} // namespace halvix
