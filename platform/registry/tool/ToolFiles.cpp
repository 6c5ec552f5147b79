// Reading and writing with POSIX calls: their errors come back as codes, so every
// failure becomes one clear message instead of a stream's exception.
#include "platform/registry/tool/ToolFiles.h"

#include "platform/core/Exception.h"
#include "platform/core/FileDescriptor.h"
#include "platform/core/Files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace halvix {

namespace {

// Appended to the hive's name: for registry.db the second entry gives registry.db-wal. The empty
// suffix is the hive itself, and picks the wording of the refusal.
constexpr const char* HiveFileSuffixes[] = {"", "-wal", "-shm", "-journal"};

// Never returns, so the code after a failed check can rely on a valid descriptor or count.
[[noreturn]] void Fail(const std::string& what, const std::string& fileName, int error) {
    throw Exception(what + " " + fileName + ": " + std::strerror(error));
}

std::string Normal(const std::string& fileName) {
    std::error_code ignored; // a name that cannot be resolved is compared as written
    // Unlike canonical, this accepts a path whose last parts do not exist yet, as with a new
    // export file.
    const std::filesystem::path path = std::filesystem::weakly_canonical(fileName, ignored);
    return path.empty() ? fileName : path.string();
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    // Names are compared first because stat fails for a file that does not exist yet. Device and
    // inode then catch hard links, whose names differ.
    if (Normal(a) == Normal(b)) return true;
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void RefuseHiveFiles(const std::string& fileName, const std::string& hiveFile) {
    for (const char* suffix : HiveFileSuffixes)
        if (SameFile(fileName, hiveFile + suffix))
            throw Exception("Cannot write the export to " + fileName + ": it is " +
                            (*suffix ? "a log file of the hive" : "the hive itself"));
}

} // namespace

std::string ReadInputFile(const std::string& fileName) {
    const TFileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.Valid()) Fail("Cannot open file", fileName, errno);
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        // A signal interrupted the read before any data came; nothing is lost by trying again.
        if (n < 0 && errno == EINTR) continue;
        // A folder gets this far: it can be opened for reading, but read fails on it.
        if (n < 0) Fail("Cannot read file", fileName, errno);
        if (n == 0) break;
        // A read may return less than a full buffer, so only the n bytes received are added.
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

void WriteOutputFile(const std::string& fileName, const std::string& text, const std::string& hiveFile) {
    // Has to come before ReplaceFile, which would put the export in the hive's place.
    RefuseHiveFiles(fileName, hiveFile);
    ReplaceFile(fileName, text);
}

} // namespace halvix
