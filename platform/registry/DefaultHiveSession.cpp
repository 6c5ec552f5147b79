/*
 * Shares one open hive among callers while a session lasts. Sessions nest through FPrevious, so
 * they must end in the reverse order of their creation.
 */
#include "platform/registry/DefaultHiveSession.h"

#include <unistd.h>
#include <utility>

namespace halvix {

namespace {

TDefaultHiveSession* CurrentSession = nullptr;

} // namespace

TDefaultHiveSession::TDefaultHiveSession(std::function<void()> beforeFirstUse)
    : FPrevious(std::exchange(CurrentSession, this)), FBeforeFirstUse(std::move(beforeFirstUse)),
      FProcess(::getpid()) {}

TDefaultHiveSession::~TDefaultHiveSession() { CurrentSession = FPrevious; }

TDefaultHiveSession* TDefaultHiveSession::Current() { return CurrentSession; }

std::shared_ptr<THive> TDefaultHiveSession::Hive() {
    // The parent's connection may not be used in a child.
    if (::getpid() != FProcess) return std::make_shared<THive>(THive::DefaultFileName());
    // The check is cleared before it runs, so it runs at most once per session, even if it calls
    // Hive itself or throws.
    if (std::function<void()> check = std::exchange(FBeforeFirstUse, nullptr)) check();
    const std::string file = THive::DefaultFileName();
    if (!HeldHiveIsCurrent(file)) {
        FHive = std::make_shared<THive>(file);
        ::stat(file.c_str(), &FInfo);
    }
    return FHive;
}

// Callers still holding the hive keep it alive; the next call to Hive opens another.
void TDefaultHiveSession::Release() { FHive.reset(); }

bool TDefaultHiveSession::HeldHiveIsCurrent(const std::string& file) const {
    struct stat info {};
    // Device and inode reveal a file replaced under the same name, which a comparison of names
    // would miss.
    return FHive && FHive->FileName() == file && ::stat(file.c_str(), &info) == 0 &&
           info.st_dev == FInfo.st_dev && info.st_ino == FInfo.st_ino && info.st_mode == FInfo.st_mode;
}

} // namespace halvix
