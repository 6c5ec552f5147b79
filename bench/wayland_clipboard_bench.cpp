// Reading the Wayland clipboard through data-control, against wl-paste (what a user or a
// script would run instead), for small to huge texts. Run inside a headless sway session:
//   tests/support/HeadlessSway.sh build/test/bench/bench_wayland_clipboard
// The reader's buffer doubles as it fills, so its time grows with the text's size, not
// with its square; the wl-paste runs include starting a process.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/widgetset/qt/wayland/DataControlClipboard.h"

namespace {

void Copy(std::size_t size) {
    std::string text(size, 'q');
    const char* home = std::getenv("HOME");
    std::string file = std::string(home ? home : "/tmp") + "/bench-copied.txt";
    std::ofstream(file, std::ios::binary) << text;
    std::string command = "wl-copy --type 'text/plain;charset=utf-8' <'" + file + "'";
    if (std::system(command.c_str()) != 0) std::abort();
}

void DataControlRead(benchmark::State& state) {
    Copy(static_cast<std::size_t>(state.range(0)));
    halvix::TDataControlClipboard reader;
    for (auto _ : state) {
        std::string text = reader.Read().Text;
        if (text.size() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("short read");
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void WlPaste(benchmark::State& state) {
    Copy(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        FILE* pipe = popen("wl-paste --no-newline", "r");
        std::string text;
        char piece[65536];
        while (std::size_t got = std::fread(piece, 1, sizeof piece, pipe)) text.append(piece, got);
        pclose(pipe);
        if (text.size() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("short read");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(DataControlRead)
    ->Arg(16)
    ->Arg(1 << 20)
    ->Arg(16 << 20)
    ->Arg(64 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WlPaste)->Arg(16)->Arg(1 << 20)->Arg(16 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
