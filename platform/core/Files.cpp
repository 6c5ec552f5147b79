#include "platform/core/Files.h"

#include "platform/core/Exception.h"
#include "platform/core/FileDescriptor.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvix {

namespace {

// As many links as the system itself follows in one name before it gives up.
constexpr int MaxLinkHops = 40;
// How often a name that other writers keep moving to new files is looked at again before the
// file it names is replaced as it stands.
constexpr int MaxLooks = 8;

[[noreturn]] void Fail(const std::string& what, const std::string& fileName, int error) {
    throw Exception(what + " " + fileName + ": " + std::strerror(error));
}

std::string FolderOf(const std::string& fileName) {
    const std::size_t slash = fileName.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : fileName.substr(0, slash);
}

// The name a chain of symbolic links ends in, each relative link read from its own folder;
// a name that is no link is returned as it is, whether or not it exists.
std::string FollowLinks(const std::string& fileName) {
    std::string name = fileName;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return name;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(name.c_str(), target, sizeof target);
        if (length < 0) Fail("Cannot write", fileName, errno);
        if (static_cast<std::size_t>(length) == sizeof target) Fail("Cannot write", fileName, ENAMETOOLONG);
        const std::string next(target, static_cast<std::size_t>(length));
        name = next.front() == '/' ? next : FolderOf(name) + "/" + next;
    }
    Fail("Cannot write", fileName, ELOOP);
}

// The process's umask, read where no other thread can see it change: umask(2) can only set it.
mode_t CurrentUmask() {
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found) return static_cast<mode_t>(mask);
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// For a file that is not regular: what is written is what it receives, so it is written into.
void WriteInto(const std::string& fileName, std::string_view text) {
    TFileDescriptor file(::open(fileName.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC));
    if (!file.Valid()) Fail("Cannot write", fileName, errno);
    WriteAll(file.Get(), text, fileName);
    if (const int error = file.Close()) Fail("Cannot write", fileName, error);
}

// Once the rename is done the new content is in place; the folder's entry reaches the disk
// here. A file system that cannot sync a folder (EINVAL) keeps it as well as it can.
void SyncFolder(const std::string& folder, const std::string& fileName) {
    const TFileDescriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.Valid() && ::fsync(handle.Get()) != 0 && errno != EINVAL)
        Fail("Cannot write", fileName, errno);
}

// Whether name leads to the file that info describes.
bool LeadsTo(const std::string& name, const struct stat& info) {
    struct stat now {};
    return ::stat(name.c_str(), &now) == 0 && now.st_dev == info.st_dev && now.st_ino == info.st_ino;
}

void ReplaceRegular(const std::string& fileName, const std::string& target, std::string_view text,
                    mode_t mode) {
    std::string temporary = target + ".XXXXXX";
    TFileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.Valid()) Fail("Cannot create a file beside", fileName, errno);
    int error = 0;
    try {
        WriteAll(file.Get(), text, fileName);
        if (::fchmod(file.Get(), mode) != 0 || ::fsync(file.Get()) != 0) error = errno;
    } catch (...) { // the half-written temporary file must not stay behind
        file.Reset();
        ::unlink(temporary.c_str());
        throw;
    }
    if (const int closeError = file.Close(); error == 0) error = closeError;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        Fail("Cannot write", fileName, error);
    }
    SyncFolder(FolderOf(target), fileName);
}

} // namespace

void WriteAll(int fd, std::string_view text, const std::string& fileName) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail("Cannot write", fileName, errno);
        if (n == 0) Fail("Cannot write", fileName, EIO); // nothing taken and no reason: never ends
        done += static_cast<std::size_t>(n);
    }
}

void MakeFolders(const std::string& path, mode_t mode) {
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.empty() || ::mkdir(folder.c_str(), mode) == 0) return;
    if (errno == EEXIST) {
        struct stat info {};
        if (::stat(folder.c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
            Fail("Cannot create the folder", folder, ENOTDIR);
        return;
    }
    if (errno != ENOENT || folder.find('/') == std::string::npos)
        Fail("Cannot create the folder", folder, errno);
    MakeFolders(FolderOf(folder), mode);
    if (::mkdir(folder.c_str(), mode) != 0 && errno != EEXIST)
        Fail("Cannot create the folder", folder, errno);
}

void ReplaceFile(const std::string& fileName, std::string_view text, mode_t newMode) {
    for (int look = 0;; ++look) {
        struct stat info {};
        const bool exists = ::stat(fileName.c_str(), &info) == 0;
        if (exists && !S_ISREG(info.st_mode)) return WriteInto(fileName, text);
        const std::string target = FollowLinks(fileName);
        const mode_t mode = exists ? info.st_mode & 07777 : newMode & ~CurrentUmask();
        if (!exists || LeadsTo(target, info)) return ReplaceRegular(fileName, target, text, mode);
        // Another writer may have renamed a new file in between; a name still on the file it
        // was on is a link that names no path (the system's links to open files, say), and is
        // written through. A name whose file keeps changing is a regular file being replaced.
        if (LeadsTo(fileName, info)) return WriteInto(fileName, text);
        if (look == MaxLooks) return ReplaceRegular(fileName, target, text, mode);
    }
}

void FlushStandardOutput() {
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    // A write that failed earlier leaves its mark on the stream, its reason long gone.
    if (!flushed || std::ferror(stdout)) Fail("Cannot write", "the standard output", errno ? errno : EIO);
}

} // namespace halvix
