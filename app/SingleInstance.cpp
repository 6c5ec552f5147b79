#include "app/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/Exception.h"

namespace halvix {

namespace {

constexpr char ShowRequest[] = "show\n";

[[noreturn]] void Fail(const std::string& What, const std::string& Path) {
    throw Exception(What + " " + Path + ": " + std::strerror(errno));
}

sockaddr_un SocketAddress(const std::string& Directory) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = Directory + "/instance.sock";
    if (path.size() >= sizeof(address.sun_path)) throw Exception("Path too long for a socket: " + path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

void MakePrivateDirectory(const std::string& Path) {
    if (mkdir(Path.c_str(), 0700) != 0 && errno != EEXIST) Fail("Cannot create the directory", Path);
    struct stat st {};
    if (lstat(Path.c_str(), &st) != 0) Fail("Cannot read the directory", Path);
    if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0)
        throw Exception("The directory " + Path + " is not a private directory of this user");
}

} // namespace

TSingleInstance::TSingleInstance(std::string Directory) : FDirectory(std::move(Directory)) {}

TSingleInstance::~TSingleInstance() {
    if (FListener >= 0) close(FListener);
    if (FLock >= 0) close(FLock);
}

bool TSingleInstance::Acquire() {
    MakePrivateDirectory(FDirectory);
    std::string lockPath = FDirectory + "/instance.lock";
    FLock = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (FLock < 0) Fail("Cannot open the lock file", lockPath);
    if (flock(FLock, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) Fail("Cannot lock", lockPath);
        close(FLock);
        FLock = -1;
        return false;
    }
    // The lock is ours: a socket left by an instance that crashed is stale.
    sockaddr_un address = SocketAddress(FDirectory);
    unlink(address.sun_path);
    FListener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (FListener < 0) Fail("Cannot create a socket for", address.sun_path);
    if (bind(FListener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(FListener, 8) != 0)
        Fail("Cannot listen on", address.sun_path);
    return true;
}

bool TSingleInstance::AskToShow() {
    sockaddr_un address = SocketAddress(FDirectory);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool sent = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                send(fd, ShowRequest, sizeof ShowRequest - 1, MSG_NOSIGNAL) == ssize_t(sizeof ShowRequest - 1);
    close(fd);
    return sent;
}

// A request is one short line, sent right after connecting; a client that stays silent
// for half a second counts as no request, so it can never block the program for long.
bool TSingleInstance::TakeRequests() {
    bool show = false;
    for (;;) {
        int client = accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) return show;
        pollfd wait{client, POLLIN, 0};
        char buffer[16] = {};
        ssize_t n = poll(&wait, 1, 500) == 1 ? recv(client, buffer, sizeof buffer - 1, 0) : 0;
        if (n > 0 && std::strncmp(buffer, "show", 4) == 0) show = true;
        close(client);
    }
}

std::string DefaultInstanceDirectory() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return std::string(runtime) + "/halvix";
    return "/tmp/halvix-" + std::to_string(geteuid());
}

} // namespace halvix
