// Starting, watching and stopping child processes with posix_spawn.
#include "platform/automation/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Deadline.h"
#include "platform/core/FileDescriptor.h"

// Starts a program with prepared descriptors and signal settings, then follows it through its
// process id until it is reaped. The constructor either leaves a started child or throws. After
// that everything rests on Running, which does the reaping and records the end: waiting repeats
// it, and stopping uses it before it signals and through the waits between. A separate search
// finds a program in a list of directories.
extern char** environ;

namespace halvix {

namespace {

std::string SystemMessage(int error) { return std::strerror(error); }

} // namespace

TChildProcess::TChildProcess(const std::vector<std::string>& argv, const TSpawnOptions& options) {
    if (argv.empty()) throw EProcessError("Cannot start a program without a name");
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        if (arg.find('\0') != std::string::npos)
            throw EProcessError("Cannot start \"" + argv[0] + "\": an argument contains a zero byte");
        // These pointers borrow the strings in argv, which must stay unchanged until the spawn
        // call returns.
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    // Copies far above the target numbers, so that mapping one descriptor cannot overwrite
    // another still to be mapped; they close in the parent when this constructor returns.
    std::vector<TFileDescriptor> sources(options.Descriptors.size());
    // Starting at 2 keeps the three standard streams out of the closing below. With descriptors
    // mapped to 3 and 4, closing begins at 5.
    int highest = 2;
    for (size_t i = 0; i < options.Descriptors.size(); ++i) {
        sources[i].Reset(::fcntl(options.Descriptors[i].second, F_DUPFD_CLOEXEC, 64));
        if (!sources[i].Valid())
            throw EProcessError("Cannot pass a descriptor to \"" + argv[0] + "\": " + SystemMessage(errno));
        highest = std::max(highest, options.Descriptors[i].first);
    }
    TFileDescriptor output;
    if (!options.OutputFile.empty()) {
        output.Reset(::open(options.OutputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        if (!output.Valid())
            throw EProcessError("Cannot write \"" + options.OutputFile + "\": " + SystemMessage(errno));
    }

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (output.Valid()) {
        posix_spawn_file_actions_adddup2(&actions, output.Get(), 1);
        posix_spawn_file_actions_adddup2(&actions, output.Get(), 2);
    }
    // The actions run in the child in the order added, so a mapping onto 1 or 2 replaces the
    // output file there. The copies made by dup2 do not carry the close-on-exec flag and stay open
    // in the new program.
    for (size_t i = 0; i < options.Descriptors.size(); ++i)
        posix_spawn_file_actions_adddup2(&actions, sources[i].Get(), options.Descriptors[i].first);
    // Must come after the mappings, as it also closes the copies at 64 and above that they are
    // made from.
    posix_spawn_file_actions_addclosefrom_np(&actions, highest + 1);

    // The child starts with default signal handling and nothing blocked, whatever the parent set.
    sigset_t defaults, none;
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGCHLD, SIGQUIT, SIGUSR1, SIGUSR2})
        sigaddset(&defaults, sig);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    if (options.NewSession) flags |= POSIX_SPAWN_SETSID;
    posix_spawnattr_setflags(&attributes, flags);

    // The error is the return value, not errno.
    const int error = ::posix_spawnp(&FProcessId, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) throw EProcessError("Cannot start \"" + argv[0] + "\": " + SystemMessage(error));
    // A process that starts a session also leads a new group whose id is its own process id, which
    // is what lets Stop address the group.
    FOwnGroup = options.NewSession;
}

bool TChildProcess::Running() {
    // Once reaped, the id may be given to another process, so it is not waited for again.
    if (FEnded) return false;
    const pid_t result = ::waitpid(FProcessId, &FWaitStatus, WNOHANG);
    // A result of 0 means still running. ECHILD means there is no such child left to wait for, so
    // that counts as ended too.
    if (result == FProcessId || (result < 0 && errno == ECHILD)) FEnded = true;
    return !FEnded;
}

bool TChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    const TDeadline deadline = std::chrono::steady_clock::now() + timeout;
    // Short naps between checks; a process that ends is seen within 10 ms.
    while (Running()) {
        // The time is looked at only after a check of the process, so a timeout of zero still
        // makes one check.
        const int left = MillisecondsLeft(deadline);
        if (left == 0) return false;
        ::poll(nullptr, 0, std::min(10, left));
    }
    return true;
}

void TChildProcess::Stop(std::chrono::milliseconds grace) {
    // A negative number makes kill signal the whole process group with that id.
    const pid_t target = FOwnGroup ? -FProcessId : FProcessId;
    // Also reaps a child that has already ended, and then sends nothing, since its id may be in
    // use again.
    if (!Running()) return;
    ::kill(target, SIGTERM);
    if (WaitForExit(grace)) {
        if (FOwnGroup) ::kill(target, SIGKILL); // helpers that outlived it, right after it ended
        return;
    }
    ::kill(target, SIGKILL);
    // SIGKILL cannot be caught, but the end still takes a moment; this wait reaps the child and is
    // bounded in case it hangs in the kernel.
    WaitForExit(std::chrono::seconds(5));
}

std::string TChildProcess::DescribeState() const {
    if (!FEnded) return "running";
    if (WIFEXITED(FWaitStatus)) return "exit status " + std::to_string(WEXITSTATUS(FWaitStatus));
    if (WIFSIGNALED(FWaitStatus)) return "killed by signal " + std::to_string(WTERMSIG(FWaitStatus));
    return "ended";
}

std::string FindProgram(const std::string& name, const std::string& searchPath) {
    const auto executable = [](const std::string& path) {
        struct stat info;
        // Directories usually carry execute permission too, so only a regular file counts.
        return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
    };
    if (name.empty()) return {};
    if (name.find('/') != std::string::npos) return executable(name) ? name : std::string();
    if (searchPath.empty()) return {};
    size_t start = 0;
    // Equality is allowed so that a trailing colon yields a last empty entry: for "/bin:" the
    // second round starts at 5, the size, and looks in ".".
    while (start <= searchPath.size()) {
        size_t end = searchPath.find(':', start);
        if (end == std::string::npos) end = searchPath.size();
        // An empty entry stands for the current directory, so "/usr/bin::/bin" tries "./name"
        // second.
        const std::string dir = end > start ? searchPath.substr(start, end - start) : std::string(".");
        const std::string candidate = dir + "/" + name;
        if (executable(candidate)) return candidate;
        start = end + 1;
    }
    return {};
}

} // namespace halvix
