// TChildProcess: a program started with an argument vector (never through a shell)
// by posix_spawn, with chosen descriptors mapped into it. The parent keeps track of
// it, reaps it once it has ended, and can stop it within a bounded time.
#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

#include "platform/core/Exception.h"

namespace halvix {

// A program that could not be started or watched.
class EProcessError : public Exception {
public:
    using Exception::Exception;
};

struct TSpawnOptions {
    // Each pair: the descriptor number in the child <- a descriptor of the parent.
    std::vector<std::pair<int, int>> Descriptors;
    // Standard output and error go to this file (truncated) when set, else they are inherited.
    std::string OutputFile;
    // A new session, so that the terminal's signals to the parent do not reach the child.
    bool NewSession = false;
};

class TChildProcess {
public:
    // Starts argv[0], searched in PATH when it has no "/"; standard input is /dev/null and
    // no other descriptor of the parent leaks into the child. Raises EProcessError.
    TChildProcess(const std::vector<std::string>& argv, const TSpawnOptions& options = {});
    // Does not stop the process: a detached program goes on after its parent is gone.
    ~TChildProcess() = default;
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    pid_t Pid() const { return FProcessId; }
    // False once the process has ended (and it has been reaped).
    bool Running();
    // Waits at most 'timeout' for the end; true when it has ended.
    bool WaitForExit(std::chrono::milliseconds timeout);
    // SIGTERM, then SIGKILL when it has not ended after 'grace'; always reaps. A process
    // started in a session of its own is signalled with its whole process group, so that
    // helpers it started do not stay behind holding its descriptors.
    void Stop(std::chrono::milliseconds grace);
    // "running", "exit status 0", "killed by signal 9".
    std::string DescribeState() const;

private:
    pid_t FProcessId = -1;
    bool FOwnGroup = false;
    bool FEnded = false;
    int FWaitStatus = 0;
};

// The full path of a program found in the directories of 'searchPath' (a PATH value),
// or empty. A name with a "/" is taken as a path and returned when it is executable.
std::string FindProgram(const std::string& name, const std::string& searchPath);

} // namespace halvix
