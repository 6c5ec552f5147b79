// Checking the default hive as the program starts, and renaming a damaged one aside.
#include "platform/registry/HiveSetAside.h"

#include "platform/registry/DefaultHiveSession.h"
#include "platform/registry/Hive.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace halvix {

namespace {

// The log files beside a hive; they hold changes that belong to the file they lie beside.
constexpr const char* SideFileSuffixes[] = {"-wal", "-journal", "-shm"};

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
    return text;
}

// Renames without replacing: a name already taken gets the next number.
std::string RenameToFreeName(const std::string& file) {
    const std::string base = file + "." + TimeStamp();
    for (int attempt = 1;; ++attempt) {
        const std::string target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return target;
        if (errno != EEXIST || attempt == 100)
            throw ERegistryException("Registry hive '" + file +
                                     "' is damaged and cannot be set aside: " + std::strerror(errno));
    }
}

// A log left beside the new hive would be read as part of it, so the logs go along.
void MoveSideFiles(const std::string& file, const std::string& target) {
    for (const char* suffix : SideFileSuffixes) {
        const std::string side = file + suffix;
        struct stat info {};
        if (::lstat(side.c_str(), &info) != 0) continue;
        if (::rename(side.c_str(), (target + suffix).c_str()) != 0 && std::remove(side.c_str()) != 0)
            throw ERegistryException("Cannot move '" + side + "' beside '" + target +
                                     "': " + std::strerror(errno));
    }
}

} // namespace

std::string SetAsideDamagedDefaultHive() {
    const std::string file = THive::DefaultFileName();
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) return {}; // none yet: it is made when first written
    try {
        THive hive(file, THiveAccess::ReadOnly);
        hive.RequireSound();
        // The settings are read next: a session's hive opens while the engine is still loaded.
        if (TDefaultHiveSession::Current()) THive::Default();
        return {};
    } catch (const EHiveDamaged&) {
        if (THive::DefaultIsNamed()) throw; // the user's own file: reported, never touched
    }
    const std::string target = RenameToFreeName(file);
    MoveSideFiles(file, target);
    return target;
}

std::function<void()> SetAsideDamagedDefaultHiveCheck(std::function<void(const std::string&)> told) {
    return [told = std::move(told)] {
        const std::string newName = SetAsideDamagedDefaultHive();
        if (!newName.empty()) told(newName);
    };
}

} // namespace halvix
