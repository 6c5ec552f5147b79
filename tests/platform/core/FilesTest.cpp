// Writing files: a regular file replaced whole or not at all, links followed, pipes and
// devices written into rather than replaced, folders made, and every lost write an error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <stdio_ext.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/core/Exception.h"
#include "platform/core/FileDescriptor.h"
#include "platform/core/Files.h"
#include "tests/support/core/TempDir.h"

namespace halvix {
namespace {

using ::testing::HasSubstr;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

std::string Read(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void Write(const std::string& fileName, const std::string& text) { std::ofstream(fileName) << text; }

struct stat LinkInfo(const std::string& fileName) {
    struct stat info {};
    EXPECT_EQ(::lstat(fileName.c_str(), &info), 0) << fileName;
    return info;
}

class Files : public ::testing::Test {
protected:
    std::size_t Entries() const {
        return std::distance(std::filesystem::directory_iterator(FDir.Path()),
                             std::filesystem::directory_iterator());
    }
    // A device node of the test's own, as the system's (1, 7) is /dev/full and (1, 3) /dev/null;
    // false where the test may not make one.
    bool MakeDevice(const std::string& fileName, unsigned minor) const {
        return ::mknod(fileName.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0;
    }
    testsupport::TTempDir FDir;
};

TEST_F(Files, ReplaceGivesANewFileTheUmasksModeAndKeepsAReplacedFilesMode) {
    const mode_t previous = ::umask(027);
    const std::string created = FDir.File("new.txt"), replaced = FDir.File("old.txt");
    ReplaceFile(created, "fresh");
    Write(replaced, "old content that is longer");
    ASSERT_EQ(::chmod(replaced.c_str(), 0604), 0);
    std::ifstream reader(replaced); // holds the old file open while it is replaced
    ReplaceFile(replaced, "new");
    ::umask(previous);

    EXPECT_EQ(Read(created), "fresh");
    EXPECT_EQ(LinkInfo(created).st_mode & 07777, 0640u);
    EXPECT_EQ(Read(replaced), "new");
    EXPECT_EQ(LinkInfo(replaced).st_mode & 07777, 0604u);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), "old content that is longer");
    EXPECT_EQ(Entries(), 2u); // no temporary file left beside them
}

// Two writers at once, each with its own temporary file: a reader meanwhile and the file
// at the end hold one writer's text whole, and nothing is left beside it.
TEST_F(Files, WritersAtOnceEachReplaceTheFileWhole) {
    const std::string file = FDir.File("shared.txt");
    const std::string texts[2] = {std::string(100000, 'a'), std::string(70000, 'b')};
    ReplaceFile(file, texts[0]);
    std::atomic<int> running = 2;
    auto writer = [&](const std::string& text) {
        for (int i = 0; i < 30; ++i) ReplaceFile(file, text);
        --running;
    };
    auto first = std::async(std::launch::async, writer, texts[0]);
    auto second = std::async(std::launch::async, writer, texts[1]);
    while (running > 0) {
        const std::string seen = Read(file);
        ASSERT_TRUE(seen == texts[0] || seen == texts[1]) << "a reader met " << seen.size() << " bytes";
    }
    first.get();
    second.get();
    EXPECT_TRUE(Read(file) == texts[0] || Read(file) == texts[1]);
    EXPECT_EQ(Entries(), 1u);
}

// A link is followed wherever it points, a relative one from its own folder; the links stay.
TEST_F(Files, ReplaceThroughALinkReplacesWhatItNames) {
    std::filesystem::create_directory(FDir.File("sub"));
    Write(FDir.File("sub/target.txt"), "old");
    std::filesystem::create_symlink("sub/target.txt", FDir.File("link"));
    std::filesystem::create_symlink("link", FDir.File("link-to-link"));
    std::filesystem::create_symlink("sub/missing.txt", FDir.File("dangling"));

    ReplaceFile(FDir.File("link-to-link"), "through two links");
    ReplaceFile(FDir.File("dangling"), "made where it points");

    EXPECT_EQ(Read(FDir.File("sub/target.txt")), "through two links");
    EXPECT_EQ(Read(FDir.File("sub/missing.txt")), "made where it points");
    for (const char* link : {"link", "link-to-link", "dangling"})
        EXPECT_TRUE(S_ISLNK(LinkInfo(FDir.File(link)).st_mode)) << link;
}

// A link to an open file whose text names no path (here a deleted file's, "... (deleted)")
// is written through, and nothing is made at the path the text spells.
TEST_F(Files, ALinkToAnOpenFileThatNamesNoPathIsWrittenThrough) {
    const std::string file = FDir.File("open.txt");
    Write(file, "old");
    const TFileDescriptor open(::open(file.c_str(), O_RDWR | O_CLOEXEC));
    ASSERT_TRUE(open.Valid());
    ASSERT_EQ(::unlink(file.c_str()), 0);

    ReplaceFile("/proc/self/fd/" + std::to_string(open.Get()), "written through");

    char content[32] = {};
    ASSERT_EQ(::pread(open.Get(), content, sizeof content - 1, 0), 15);
    EXPECT_STREQ(content, "written through");
    EXPECT_EQ(Entries(), 0u);
}

TEST_F(Files, APipeIsWrittenIntoNotReplaced) {
    const std::string fifo = FDir.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string text(1 << 20, 'p'); // far more than the pipe holds: many partial writes
    auto received = std::async(std::launch::async, [&] { return Read(fifo); });
    ReplaceFile(fifo, text);
    EXPECT_EQ(received.get(), text);
    EXPECT_TRUE(S_ISFIFO(LinkInfo(fifo).st_mode));
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(Files, ADeviceIsWrittenIntoAndItsErrorReported) {
    const std::string full = FDir.File("full"), null = FDir.File("null");
    if (!MakeDevice(full, 7) || !MakeDevice(null, 3)) GTEST_SKIP() << "device nodes need root";
    EXPECT_NO_THROW(ReplaceFile(null, "gone"));
    EXPECT_THAT([&] { ReplaceFile(full, "never fits"); },
                ThrowsMessage<Exception>(StrEq("Cannot write " + full + ": No space left on device")));
    std::filesystem::create_symlink("full", FDir.File("link"));
    EXPECT_THAT([&] { ReplaceFile(FDir.File("link"), "never fits"); },
                ThrowsMessage<Exception>(HasSubstr("No space left")));
    for (const std::string& device : {full, null}) EXPECT_TRUE(S_ISCHR(LinkInfo(device).st_mode)) << device;
    EXPECT_EQ(Entries(), 3u);
}

// A write that fails halfway (here: the file size limit) leaves the old content and no
// temporary file.
TEST_F(Files, AFailedReplaceLeavesTheOldFile) {
    const std::string file = FDir.File("kept.txt");
    Write(file, "old");
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THAT([&] { ReplaceFile(file, std::string(10000, 'x')); },
                ThrowsMessage<Exception>(StrEq("Cannot write " + file + ": File too large")));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(Entries(), 1u);
    EXPECT_THAT([&] { ReplaceFile(FDir.File("no/such/folder.txt"), "x"); },
                ThrowsMessage<Exception>(HasSubstr("folder.txt: No such file or directory")));
}

TEST_F(Files, MakeFoldersMakesEachMissingFolderAndRefusesAFileInTheWay) {
    const std::string deep = FDir.File("a/b/c/");
    MakeFolders(deep);
    MakeFolders(deep); // already there: nothing to do
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    EXPECT_EQ(LinkInfo(FDir.File("a/b")).st_mode & 0777, 0700u);

    Write(FDir.File("file"), "");
    for (const std::string& folder : {FDir.File("file"), FDir.File("file/below")})
        EXPECT_THAT(
            [&] { MakeFolders(folder); },
            ThrowsMessage<Exception>(StrEq("Cannot create the folder " + folder + ": Not a directory")));
}

TEST_F(Files, ALostWriteToTheStandardOutputIsAnError) {
    const std::string full = FDir.File("full");
    if (!MakeDevice(full, 7)) GTEST_SKIP() << "device nodes need root";
    std::fflush(stdout);
    const TFileDescriptor saved(::dup(STDOUT_FILENO));
    {
        const TFileDescriptor device(::open(full.c_str(), O_WRONLY | O_CLOEXEC));
        ::dup2(device.Get(), STDOUT_FILENO);
    }
    std::fputs("lost", stdout);
    std::string message;
    try {
        FlushStandardOutput();
    } catch (const Exception& e) {
        message = e.what();
    }
    __fpurge(stdout); // what could not be written must not reach the real output later
    std::clearerr(stdout);
    ::dup2(saved.Get(), STDOUT_FILENO);

    EXPECT_EQ(message, "Cannot write the standard output: No space left on device");
    EXPECT_NO_THROW(FlushStandardOutput());
}

} // namespace
} // namespace halvix
