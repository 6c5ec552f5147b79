// TFileDescriptor: owns one open file descriptor and closes it exactly once, when the
// owner goes or is given another. Move-only, so that no two owners can close the same
// number; Release() hands the number over to a caller that closes it otherwise.
#pragma once

namespace halvix {

class TFileDescriptor {
public:
    TFileDescriptor() noexcept = default;
    // Takes fd (-1 for none).
    explicit TFileDescriptor(int fd) noexcept : FFd(fd) {}
    ~TFileDescriptor() { Reset(); }
    TFileDescriptor(TFileDescriptor&& other) noexcept : FFd(other.Release()) {}
    TFileDescriptor& operator=(TFileDescriptor&& other) noexcept;
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;

    int Get() const noexcept { return FFd; }
    bool Valid() const noexcept { return FFd >= 0; }
    // Gives the descriptor up without closing it; this owner holds none afterwards.
    int Release() noexcept;
    // Closes the descriptor held, if any, and takes fd. errno is left as it was, so that
    // clean-up on an error path does not change the error being reported.
    void Reset(int fd = -1) noexcept;
    // Closes the descriptor now and says how that went: 0, or the errno of close(2).
    // For writers, whose data may fail to reach the file only at the close.
    int Close() noexcept;

private:
    int FFd = -1;
};

} // namespace halvix
