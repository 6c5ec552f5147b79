// The hive at program start. A damaged file at the program's own default location is
// renamed aside, so that the program can start with its designed settings; a file the
// user named ($HALVIX_REGISTRY) is never renamed or written.
#pragma once

#include <functional>
#include <string>

namespace halvix {

// Opens the default hive read-only and checks it as before a write. When the file is
// damaged or holds no hive: at the default location it is renamed, with its log files,
// to its name plus the date and time (registry.db.2026-12-16-114501, a number added
// when that is taken) and the new name is returned; a named file gives the error
// (EHiveDamaged). Returns "" for a sound hive or none at all. A hive written by a newer
// version is an error in both places, and so is a rename that fails. Within a
// TDefaultHiveSession, a sound hive is left open as the session's for the settings that are
// read next.
std::string SetAsideDamagedDefaultHive();

// The same check as a task for a TDefaultHiveSession to run before the hive's first use:
// a program that shows itself before it reads its settings is not kept waiting for it.
// told(newName) hears of a file set aside; the check's error is that first use's.
std::function<void()> SetAsideDamagedDefaultHiveCheck(std::function<void(const std::string&)> told);

} // namespace halvix
