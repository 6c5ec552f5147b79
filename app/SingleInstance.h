// TSingleInstance: keeps Halvix to one running instance per user. The first instance
// holds a lock file and listens on a local socket beside it, in a directory only the user
// may enter ($XDG_RUNTIME_DIR); a later start finds the lock taken, asks the first
// instance through the socket to show its window, and ends. The lock goes with the
// process however it ends, so a crash leaves no instance that blocks the next start.
#pragma once

#include <string>

namespace halvix {

class TSingleInstance {
public:
    // Directory: where the lock file and the socket live.
    explicit TSingleInstance(std::string Directory);
    ~TSingleInstance();
    TSingleInstance(const TSingleInstance&) = delete;
    TSingleInstance& operator=(const TSingleInstance&) = delete;

    // True when this process is now the running instance (and listens for requests);
    // false when another instance holds the lock. Raises Exception when the directory
    // cannot be used.
    bool Acquire();
    // From a later start: asks the running instance to show its window. False when it
    // could not be reached.
    bool AskToShow();
    // The listening socket, readable when a request waits; -1 before Acquire succeeds.
    int Handle() const { return FListener; }
    // Accepts every waiting request without blocking; true when one asked to show.
    bool TakeRequests();

private:
    std::string FDirectory;
    int FLock = -1;
    int FListener = -1;
};

// $XDG_RUNTIME_DIR/halvix, or /tmp/halvix-<uid> when the desktop sets no runtime
// directory; created private (mode 0700), and refused when someone else owns it.
std::string DefaultInstanceDirectory();

} // namespace halvix
