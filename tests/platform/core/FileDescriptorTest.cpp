// The descriptor owner: each descriptor it is given is closed exactly once.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <utility>

#include "platform/core/FileDescriptor.h"

namespace halvix {
namespace {

bool IsOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

int OpenNull() {
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    return fd;
}

TEST(FileDescriptor, ClosesWhatItHoldsWhenItGoesOrTakesAnother) {
    int first = OpenNull(), second = OpenNull();
    {
        TFileDescriptor owner(first);
        EXPECT_TRUE(owner.Valid());
        EXPECT_EQ(owner.Get(), first);
        owner.Reset(second);
        EXPECT_FALSE(IsOpen(first));
        EXPECT_TRUE(IsOpen(second));
        owner.Reset(second); // the one it holds already: kept open
        EXPECT_TRUE(IsOpen(second));
        const int third = OpenNull();
        owner = TFileDescriptor(third);
        EXPECT_FALSE(IsOpen(second));
        EXPECT_EQ(owner.Get(), third);
        second = third;
    }
    EXPECT_FALSE(IsOpen(second));

    TFileDescriptor none;
    EXPECT_FALSE(none.Valid());
    EXPECT_EQ(none.Get(), -1);
    none.Reset();
    EXPECT_EQ(none.Close(), 0);
}

TEST(FileDescriptor, ReleaseHandsTheDescriptorOverOpen) {
    const int fd = OpenNull();
    int released = -1;
    {
        TFileDescriptor owner(fd);
        released = owner.Release();
        EXPECT_FALSE(owner.Valid());
    }
    EXPECT_EQ(released, fd);
    EXPECT_TRUE(IsOpen(fd));
    ::close(fd);
}

// A second close would hit whatever file took the number since. The next open takes the
// lowest free number, which is the one just closed: each case ends with the last owner
// gone, a new file opened under the same number, and then the first owner let go.
TEST(FileDescriptor, MovesLeaveOneOwnerThatClosesOnce) {
    struct Case {
        const char* Name;
        void (*Hand)(TFileDescriptor& first);
    };
    const Case cases[] = {
        {"move construction", [](TFileDescriptor& first) { TFileDescriptor taken(std::move(first)); }},
        {"move assignment",
         [](TFileDescriptor& first) {
             TFileDescriptor taken;
             taken = std::move(first);
         }},
        {"self move assignment",
         [](TFileDescriptor& first) {
             TFileDescriptor& same = first;
             first = std::move(same);
             EXPECT_TRUE(first.Valid());
             first.Reset();
         }},
        {"Close twice",
         [](TFileDescriptor& first) {
             EXPECT_EQ(first.Close(), 0);
             EXPECT_EQ(first.Close(), 0);
         }},
    };
    for (const Case& c : cases) {
        int reused = -1;
        {
            TFileDescriptor first(OpenNull());
            const int number = first.Get();
            c.Hand(first);
            EXPECT_FALSE(first.Valid()) << c.Name;
            EXPECT_FALSE(IsOpen(number)) << c.Name;
            reused = OpenNull();
            EXPECT_EQ(reused, number) << c.Name;
        }
        EXPECT_TRUE(IsOpen(reused)) << c.Name << ": closed again by its first owner";
        ::close(reused);
    }
}

TEST(FileDescriptor, CloseReportsAFailureAndResetKeepsErrno) {
    const int fd = OpenNull();
    ::close(fd); // closed behind the owner's back: its own close fails
    TFileDescriptor stale(fd);
    EXPECT_EQ(stale.Close(), EBADF);
    EXPECT_FALSE(stale.Valid());

    TFileDescriptor owner(OpenNull());
    errno = EPIPE; // an error being reported while the descriptor goes
    owner.Reset();
    EXPECT_EQ(errno, EPIPE);
}

} // namespace
} // namespace halvix
