// Reading and writing with POSIX calls: their errors come back as codes, so every
// failure becomes one clear message instead of a stream's exception.
#include "platform/registry/tool/ToolFiles.h"

#include "platform/core/Exception.h"
#include "platform/core/FileDescriptor.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace halvix {

namespace {

constexpr const char* HiveFileSuffixes[] = {"", "-wal", "-shm", "-journal"};

[[noreturn]] void Fail(const std::string& what, const std::string& fileName, int error) {
    throw Exception(what + " " + fileName + ": " + std::strerror(error));
}

std::string Normal(const std::string& fileName) {
    std::error_code ignored; // a name that cannot be resolved is compared as written
    const std::filesystem::path path = std::filesystem::weakly_canonical(fileName, ignored);
    return path.empty() ? fileName : path.string();
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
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

void WriteAll(int fd, const std::string& text, const std::string& fileName) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail("Cannot write file", fileName, errno);
        done += static_cast<std::size_t>(n);
    }
}

// The mode a new file gets from the user's umask, or the mode of the file replaced.
mode_t ModeFor(const std::string& fileName) {
    struct stat info {};
    if (::stat(fileName.c_str(), &info) == 0) return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

std::string ReadInputFile(const std::string& fileName) {
    const TFileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.Valid()) Fail("Cannot open file", fileName, errno);
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail("Cannot read file", fileName, errno);
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

void WriteOutputFile(const std::string& fileName, const std::string& text, const std::string& hiveFile) {
    RefuseHiveFiles(fileName, hiveFile);
    const std::string target = Normal(fileName); // through a link, to the file it names
    std::string temporary = target + ".XXXXXX";
    TFileDescriptor file(::mkstemp(temporary.data()));
    if (!file.Valid()) Fail("Cannot create file", fileName, errno);
    try {
        WriteAll(file.Get(), text, fileName);
    } catch (...) { // the half-written temporary file must not stay behind
        file.Reset();
        ::unlink(temporary.c_str());
        throw;
    }
    int error = 0;
    if (::fchmod(file.Get(), ModeFor(target)) != 0 || ::fsync(file.Get()) != 0) error = errno;
    const int closeError = file.Close();
    if (error == 0) error = closeError;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        Fail("Cannot write file", fileName, error);
    }
}

} // namespace halvix
