/*
 * Opens a file first and then judges the open descriptor, so the type and size that are checked
 * belong to the very file that is read. The bound is applied twice: to the size fstat reports, and
 * again to the bytes that really arrive, because the file may change in between. Failed checks and
 * failed reads leave as EImport with the path in front.
 */
#include "importers/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "importers/ImportError.h"
#include "platform/core/FileDescriptor.h"
#include "platform/core/Files.h"

namespace halvix {

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw EImport("'" + path + "' " + what);
}

} // namespace

std::string ReadBoundedFile(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    TFileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.Valid()) Fail(path, std::string("cannot be read: ") + std::strerror(errno));
    struct stat info {};
    if (fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) Fail(path, "is not a regular file");
    if (std::size_t(info.st_size) > maxBytes)
        Fail(path, "is larger than " + std::to_string(maxBytes) + " bytes (" + std::to_string(info.st_size) +
                       "); it is not read");
    std::string bytes;
    bytes.resize(std::size_t(info.st_size));
    std::size_t done = 0;
    // The file may grow or shrink while it is read: what is there up to the bound counts.
    for (;;) {
        // The buffer may grow to one byte beyond the bound, and that byte tells a full file from
        // one too large. With maxBytes 100, a file of 100 bytes fills the buffer, it grows to 101,
        // read returns 0 and the text is accepted; a 101st byte fills it again and raises.
        if (done == bytes.size()) {
            if (bytes.size() >= maxBytes + 1)
                Fail(path, "grew beyond " + std::to_string(maxBytes) + " bytes");
            bytes.resize(std::min(maxBytes + 1, bytes.size() + 65536));
        }
        ssize_t n = read(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail(path, std::string("cannot be read: ") + std::strerror(errno));
        if (n == 0) break;
        done += std::size_t(n);
    }
    // Cuts the tail that resize had filled with zeros but no read reached.
    bytes.resize(done);
    return bytes;
}

std::size_t CopyBoundedFile(const std::string& from, const std::string& to, std::size_t maxBytes) {
    TFileDescriptor in(open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!in.Valid()) Fail(from, std::string("cannot be read: ") + std::strerror(errno));
    struct stat info {};
    if (fstat(in.Get(), &info) != 0 || !S_ISREG(info.st_mode)) Fail(from, "is not a regular file");
    if (std::size_t(info.st_size) > maxBytes)
        Fail(from, "is larger than " + std::to_string(maxBytes) + " bytes (" + std::to_string(info.st_size) +
                       "); it is not read");
    // Created only after the source has passed its checks, so a refused source leaves no empty
    // target behind.
    TFileDescriptor out(open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!out.Valid()) Fail(to, std::string("cannot be written: ") + std::strerror(errno));
    char buffer[65536];
    std::size_t total = 0;
    for (;;) {
        ssize_t n = read(in.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail(from, std::string("cannot be read: ") + std::strerror(errno));
        if (n == 0) return total;
        total += std::size_t(n);
        // Tested before the write, so the target does not exceed the bound. The pieces already
        // written stay there; ReadWebData has its TCopyFolder remove them.
        if (total > maxBytes) Fail(from, "grew beyond " + std::to_string(maxBytes) + " bytes");
        WriteAll(out.Get(), std::string_view(buffer, std::size_t(n)), to);
    }
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace halvix
