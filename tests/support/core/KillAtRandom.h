// A writer process killed at a random moment, for tests that look at what each kill left
// behind: a child runs the writer, which sends one byte on a pipe after each finished write;
// after a random number of those and a random pause, the child is killed.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace halvix::testsupport {

// A short pause that is no sleep: the writer runs on meanwhile.
inline void BusyWork(int steps) {
    for (int i = 0; i < steps; ++i) asm volatile("" : : "r"(i) : "memory");
}

// Lets 1 to maxWrites of writer's writes finish, then kills it up to maxPause steps into the
// next; writer(pipe) never returns. Check with ASSERT_NO_FATAL_FAILURE.
inline void KillAtRandom(std::mt19937& random, int maxWrites, int maxPause,
                         const std::function<void(int)>& writer) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        writer(fds[1]);
        ::_exit(5);
    }
    ::close(fds[1]);
    char byte;
    bool wrote = true;
    for (int n = std::uniform_int_distribution<int>(1, maxWrites)(random); n > 0 && wrote; --n)
        wrote = ::read(fds[0], &byte, 1) == 1;
    BusyWork(std::uniform_int_distribution<int>(0, maxPause)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(fds[0]);
    ASSERT_TRUE(wrote) << "the writer stopped";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;
}

} // namespace halvix::testsupport
