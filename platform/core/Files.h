// Writing files: every byte written or an error, folders made as needed, and a file replaced
// whole so that a reader, a crash or a second writer never meets half of it. Every failure
// is an Exception naming the file and the system's reason.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace halvix {

// Writes all of text to fd, through short writes and interrupted calls.
void WriteAll(int fd, std::string_view text, const std::string& fileName);

// Makes the folder and every missing folder above it, each new one with mode (less the umask).
void MakeFolders(const std::string& path, mode_t mode = 0700);

// Gives fileName the content text. A regular file, or a new one, is replaced whole: text goes
// to a temporary file of its own beside it, is synced to the disk and renamed over it, and
// the folder is synced, so the old content stays until the new is complete. A symbolic link
// is followed and the file it names replaced, the link kept. A file that exists and is not
// regular (a pipe, a device) is written into. A replaced file keeps its mode; a new one gets
// newMode less the umask.
void ReplaceFile(const std::string& fileName, std::string_view text, mode_t newMode = 0666);

// Flushes the standard output; throws when anything written to it was lost (a full disk, a
// closed pipe), which a program reports and ends with a failure for.
void FlushStandardOutput();

} // namespace halvix
