#include "app/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/Deadline.h"
#include "platform/core/Exception.h"
#include "platform/core/FileDescriptor.h"
#include "platform/forms/Translator.h"

namespace halvix {

namespace {

using Clock = std::chrono::steady_clock;

// Between two attempts while the running instance's queue is full, its socket is not
// there yet (it has the lock and is about to listen), or it closed a connection unread.
constexpr int ConnectRetryMs = 20;

[[noreturn]] void Fail(const std::string& what, const std::string& path) {
    throw Exception(what + " " + path + ": " + std::strerror(errno));
}

sockaddr_un SocketAddress(const std::string& directory) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = directory + "/instance.sock";
    if (path.size() >= sizeof(address.sun_path)) throw Exception("Path too long for a socket: " + path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

void MakePrivateDirectory(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) Fail("Cannot create the directory", path);
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) Fail("Cannot read the directory", path);
    if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0)
        throw Exception("The directory " + path + " is not a private directory of this user");
}

// Waits until the descriptor is ready for Events or the deadline passes.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd wait{fd, events, 0};
        int n = poll(&wait, 1, MillisecondsLeft(deadline));
        if (n > 0) return true;
        if (n == 0 || errno != EINTR) return false;
    }
}

// A full queue (EAGAIN), a refused or a missing socket may be a running instance that is
// busy or still starting: try again until the deadline.
bool ConnectBefore(int fd, const sockaddr_un& address, Clock::time_point deadline) {
    for (;;) {
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
        if (errno == EINPROGRESS) return WaitFor(fd, POLLOUT, deadline);
        bool worthRetrying = errno == EAGAIN || errno == ECONNREFUSED || errno == ENOENT || errno == EINTR;
        if (!worthRetrying || MillisecondsLeft(deadline) == 0) return false;
        poll(nullptr, 0, std::min(ConnectRetryMs, MillisecondsLeft(deadline)));
    }
}

bool SendBefore(int fd, const std::string& text, Clock::time_point deadline) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        ssize_t n = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += std::size_t(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!WaitFor(fd, POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

// The answer line; empty when none came whole, with Closed telling whether the instance
// closed the connection (rather than the deadline passing).
std::string AnswerBefore(int fd, Clock::time_point deadline, bool& closed) {
    std::string answer;
    char buffer[64];
    closed = false;
    while (answer.find('\n') == std::string::npos && answer.size() < sizeof buffer) {
        ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            answer.append(buffer, std::size_t(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!WaitFor(fd, POLLIN, deadline)) return {};
        } else {
            closed = true;
            return {};
        }
    }
    return answer;
}

// One connection: the request and its answer. A connection the instance closed without
// an answer was not acted on (it acts only once its answer has gone out), so Retry
// says that another attempt is safe.
std::string AskOnce(const sockaddr_un& address, const std::string& request, Clock::time_point deadline,
                    bool& retry) {
    retry = false;
    TFileDescriptor connection(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!connection.Valid()) throw Exception(std::string("Cannot create a socket: ") + std::strerror(errno));
    if (!ConnectBefore(connection.Get(), address, deadline)) return {};
    if (!SendBefore(connection.Get(), request, deadline)) {
        retry = errno == EPIPE || errno == ECONNRESET;
        return {};
    }
    return AnswerBefore(connection.Get(), deadline, retry);
}

} // namespace

TSingleInstance::TSingleInstance(std::string directory) : FDirectory(std::move(directory)) {}

bool TSingleInstance::Acquire() {
    MakePrivateDirectory(FDirectory);
    std::string lockPath = FDirectory + "/instance.lock";
    FLock.Reset(open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!FLock.Valid()) Fail("Cannot open the lock file", lockPath);
    if (flock(FLock.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) Fail("Cannot lock", lockPath);
        FLock.Reset();
        return false;
    }
    // The process number tells a later start whom it waited for; it is only a hint. It is
    // written over the last one, and the file cut only when that was longer: a cut costs
    // a journal entry where the folder is on disk.
    std::string pid = std::to_string(getpid()) + "\n";
    struct stat info {};
    if (pwrite(FLock.Get(), pid.data(), pid.size(), 0) != ssize_t(pid.size()) ||
        fstat(FLock.Get(), &info) != 0 ||
        (info.st_size > off_t(pid.size()) && ftruncate(FLock.Get(), off_t(pid.size())) != 0))
        Fail("Cannot write the lock file", lockPath);
    // The lock is ours: a socket left by an instance that crashed is stale.
    sockaddr_un address = SocketAddress(FDirectory);
    unlink(address.sun_path);
    FListener.Reset(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!FListener.Valid()) Fail("Cannot create a socket for", address.sun_path);
    if (bind(FListener.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(FListener.Get(), 16) != 0)
        Fail("Cannot listen on", address.sun_path);
    return true;
}

void TSingleInstance::Ask(const TInstanceRequest& request, std::chrono::milliseconds timeout) const {
    const Clock::time_point deadline = Clock::now() + timeout;
    const sockaddr_un address = SocketAddress(FDirectory);
    const std::string encoded = EncodeRequest(request);
    for (;;) {
        bool retry = false;
        std::string answer = AskOnce(address, encoded, deadline, retry);
        if (answer == RequestTaken) return;
        if (answer == RequestRefused)
            throw Exception(FormatText(Translate("Halvix", "The running Halvix%1 refused the request"),
                                       {RunningProcess()}));
        if (!retry || MillisecondsLeft(deadline) == 0) break;
        poll(nullptr, 0, std::min(ConnectRetryMs, MillisecondsLeft(deadline)));
    }
    auto seconds = std::chrono::duration<double>(timeout).count();
    char waited[32];
    std::snprintf(waited, sizeof waited, "%.3g", seconds);
    throw Exception(FormatText(Translate("Halvix", "The running Halvix%1 does not answer (waited %2 s)"),
                               {RunningProcess(), waited}));
}

// " (process N)" from the lock file, or nothing when it cannot be read.
std::string TSingleInstance::RunningProcess() const {
    std::string lockPath = FDirectory + "/instance.lock";
    TFileDescriptor lock(open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!lock.Valid()) return {};
    char buffer[24] = {};
    ssize_t n = read(lock.Get(), buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    std::string pid(buffer, std::size_t(n));
    pid.erase(pid.find_last_not_of("\n") + 1);
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) return {};
    return FormatText(Translate("Halvix", " (process %1)"), {pid});
}

std::string DefaultInstanceDirectory() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return std::string(runtime) + "/halvix";
    return "/tmp/halvix-" + std::to_string(geteuid());
}

} // namespace halvix
