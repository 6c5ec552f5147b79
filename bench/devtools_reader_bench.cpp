// Reading one large DevTools message (64 KiB writes, a zero byte only at its end) through
// TDevToolsPipe, against the plainest framing: appending each read to a buffer and
// searching that buffer for the terminator from its start every time. The message goes
// through a real pipe from a writer thread, as from a browser.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

#include "platform/automation/DevToolsPipe.h"

using namespace halvix;

namespace {

// Writes {"id":1,"result":{"x":"aaa..."}} of about 'bytes' bytes and its zero byte.
std::thread Writer(int fd, size_t bytes) {
    return std::thread([fd, bytes] {
        std::string message = R"({"id":1,"result":{"x":")" + std::string(bytes, 'a') + "\"}}";
        message.push_back('\0');
        for (size_t done = 0; done < message.size();) {
            const ssize_t n =
                ::write(fd, message.data() + done, std::min<size_t>(65536, message.size() - done));
            if (n <= 0) break;
            done += size_t(n);
        }
    });
}

void BM_DevToolsPipe(benchmark::State& state) {
    const size_t bytes = size_t(state.range(0)) << 20;
    for (auto _ : state) {
        int toBrowser[2], fromBrowser[2];
        if (::pipe(toBrowser) != 0 || ::pipe(fromBrowser) != 0) state.SkipWithError("no pipe");
        const TFileDescriptor browserReads(toBrowser[0]), browserWrites(fromBrowser[1]);
        TDevToolsPipe pipe{TFileDescriptor(toBrowser[1]), TFileDescriptor(fromBrowser[0])};
        std::thread writer = Writer(fromBrowser[1], bytes);
        pipe.Send("Browser.getVersion", nlohmann::json::object(), "", std::chrono::seconds(60));
        benchmark::DoNotOptimize(pipe.WaitForAnswer({1}, std::chrono::seconds(600)));
        writer.join();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

// The plainest framing: the whole buffer searched again after every read.
void BM_RescanningReader(benchmark::State& state) {
    const size_t bytes = size_t(state.range(0)) << 20;
    for (auto _ : state) {
        int fromBrowser[2];
        if (::pipe(fromBrowser) != 0) state.SkipWithError("no pipe");
        const TFileDescriptor reads(fromBrowser[0]), writes(fromBrowser[1]);
        std::thread writer = Writer(fromBrowser[1], bytes);
        std::string buffer;
        char chunk[65536];
        for (;;) {
            const ssize_t n = ::read(fromBrowser[0], chunk, sizeof chunk);
            if (n <= 0) break;
            buffer.append(chunk, size_t(n));
            const size_t end = buffer.find('\0');
            if (end != std::string::npos) {
                benchmark::DoNotOptimize(nlohmann::json::parse(buffer.substr(0, end)));
                break;
            }
        }
        writer.join();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

} // namespace

BENCHMARK(BM_DevToolsPipe)->Arg(4)->Arg(16)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RescanningReader)->Arg(4)->Arg(16)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
