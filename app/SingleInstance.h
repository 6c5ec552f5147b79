// TSingleInstance: keeps Halvix to one running instance per user. The first instance
// holds a lock file (with its process number in it) and listens on a local socket beside
// it, in a directory only the user may enter ($XDG_RUNTIME_DIR); a later start finds the
// lock taken, passes its request to the first instance through the socket, and ends. The
// lock goes with the process however it ends, so a crash leaves no instance that blocks
// the next start. The running instance reads the socket through TInstanceServer.
#pragma once

#include <chrono>
#include <string>

#include "app/InstanceRequest.h"
#include "platform/core/FileDescriptor.h"

namespace halvix {

class TSingleInstance {
public:
    // How long a later start waits, in all, for the running instance to take its request.
    static constexpr std::chrono::milliseconds DefaultAskTimeout{3000};

    // Directory: where the lock file and the socket live.
    explicit TSingleInstance(std::string directory);
    TSingleInstance(const TSingleInstance&) = delete;
    TSingleInstance& operator=(const TSingleInstance&) = delete;

    // True when this process is now the running instance (and listens for requests);
    // false when another instance holds the lock. Raises Exception when the directory
    // cannot be used.
    bool Acquire();
    // From a later start: passes the request to the running instance and returns once
    // that instance has taken it. Connecting, sending and the answer share the time
    // given; when it runs out, or nobody listens, raises Exception saying that the
    // running Halvix does not answer.
    void Ask(const TInstanceRequest& request, std::chrono::milliseconds timeout = DefaultAskTimeout) const;
    // The listening socket (non-blocking), readable when a connection waits; -1 before
    // Acquire succeeds.
    int Handle() const { return FListener.Get(); }

private:
    std::string RunningProcess() const;

    std::string FDirectory;
    TFileDescriptor FLock;
    TFileDescriptor FListener;
};

// $XDG_RUNTIME_DIR/halvix, or /tmp/halvix-<uid> when the desktop sets no runtime
// directory; created private (mode 0700), and refused when someone else owns it.
std::string DefaultInstanceDirectory();

} // namespace halvix
