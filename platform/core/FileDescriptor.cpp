#include "platform/core/FileDescriptor.h"

#include <cerrno>
#include <unistd.h>

namespace halvix {

namespace {

// Linux frees the number even when close(2) is interrupted, so it is never retried:
// by then another thread may have opened a new file under the same number. EINTR
// therefore counts as closed.
int CloseOnce(int fd) noexcept {
    if (::close(fd) == 0 || errno == EINTR) return 0;
    return errno;
}

} // namespace

TFileDescriptor& TFileDescriptor::operator=(TFileDescriptor&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
}

int TFileDescriptor::Release() noexcept {
    const int fd = FFd;
    FFd = -1;
    return fd;
}

void TFileDescriptor::Reset(int fd) noexcept {
    const int saved = errno;
    if (FFd >= 0 && FFd != fd) CloseOnce(FFd);
    FFd = fd;
    errno = saved;
}

int TFileDescriptor::Close() noexcept { return FFd >= 0 ? CloseOnce(Release()) : 0; }

} // namespace halvix
