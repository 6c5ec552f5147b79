#include "platform/core/FileDescriptor.h"

#include <cerrno>
#include <unistd.h>

namespace halvix {

namespace {

// Linux frees the number even when close(2) is interrupted, so it is never retried:
// by then another thread may have opened a new file under the same number. EINTR
// therefore counts as closed.
int CloseOnce(int Fd) noexcept {
    if (::close(Fd) == 0 || errno == EINTR) return 0;
    return errno;
}

} // namespace

TFileDescriptor& TFileDescriptor::operator=(TFileDescriptor&& Other) noexcept {
    if (this != &Other) Reset(Other.Release());
    return *this;
}

int TFileDescriptor::Release() noexcept {
    const int fd = FFd;
    FFd = -1;
    return fd;
}

void TFileDescriptor::Reset(int Fd) noexcept {
    const int saved = errno;
    if (FFd >= 0 && FFd != Fd) CloseOnce(FFd);
    FFd = Fd;
    errno = saved;
}

int TFileDescriptor::Close() noexcept { return FFd >= 0 ? CloseOnce(Release()) : 0; }

} // namespace halvix
