// Measures how long one search (StatusBar, FullScreen, Visible, Navigate) holds the
// caller, which is the tray's event loop in the program: calls that wait on the browser
// (no event loop installed) against calls queued for the object's own thread (the
// headless widgetset's loop installed). Two cases: the first search, which starts a
// Chromium-family browser, and a browser that starts but never answers (a stand-in
// script, with the object's default time-outs). Prints the median of the runs.
//
//     bench_browser_loop_block [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

#include "platform/automation/BrowserChoice.h"
#include "platform/automation/ChromiumBrowser.h"
#include "platform/widgetset/headless/HeadlessScope.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/core/TempDir.h"

using namespace halvix;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The time that making the object and the search's four calls hold the caller; an error
// they raise ends the search, as it does in the program.
double SearchHolds(TChromiumOptions options, const std::string& address) {
    const auto start = Clock::now();
    auto chromium = std::make_shared<TChromiumBrowser>(options);
    const Variant browser{IDispatchRef(chromium)};
    try {
        browser.Set("StatusBar", true);
        browser.Set("FullScreen", false);
        browser.Set("Visible", true);
        browser.Call("Navigate", {address});
    } catch (const std::exception&) {
    }
    return Ms(Clock::now() - start);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Measure(const char* name, int runs, bool withLoop, const TChromiumOptions& options,
             const std::string& address) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        testsupport::TTempDir profile;
        TChromiumOptions o = options;
        o.ProfileDirectory = profile.File("profile");
        if (withLoop) {
            THeadlessScope scope;
            ms.push_back(SearchHolds(o, address));
        } else {
            ms.push_back(SearchHolds(o, address));
        }
    }
    std::printf("%-58s %-16s median %10.3f ms  (%d runs)\n", name, withLoop ? "event loop" : "waiting calls",
                Median(ms), runs);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    testsupport::TLocalHttpServer server;
    testsupport::TTempDir temp;

    const std::string silent = temp.File("silent-browser");
    std::ofstream(silent) << "#!/bin/sh\nexec sleep 600\n";
    ::chmod(silent.c_str(), 0700);
    TChromiumOptions silentOptions;
    silentOptions.Executable = silent;
    for (bool loop : {false, true})
        Measure("browser that never answers (default time-outs)", loop ? runs : 1, loop, silentOptions,
                server.Url("/silent"));

    const char* path = std::getenv("PATH");
    const TBrowserChoice choice = ChooseBrowser("auto", path ? path : "");
    if (choice.Kind != TBrowserChoice::bkChromium) {
        std::printf("No Chromium-family browser installed: the first search is not measured\n");
        return 0;
    }
    TChromiumOptions options;
    options.Executable = choice.Executable;
    options.Headless = std::getenv("DISPLAY") == nullptr;
    for (bool loop : {false, true})
        Measure("first search, starting the browser", runs, loop, options, server.Url("/first"));
    return 0;
}
