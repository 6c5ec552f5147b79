// Measures how long a search takes to reach a web server on 127.0.0.1: from the call of
// Navigate on a browser already running (over the DevTools pipe) to the request's
// arrival, against handing the same address to xdg-open with a desktop default handler
// (a small script that fetches it, and Chromium itself). Prints medians of several runs.
//
//     bench_browser_navigate [runs]      (xdg-open needs a display: run under Xvfb if none)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/automation/BrowserChoice.h"
#include "platform/automation/ChromiumBrowser.h"
#include "platform/automation/DefaultBrowser.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/core/TempDir.h"

using namespace halvix;
using Clock = std::chrono::steady_clock;

namespace {

// One line of the final table. An empty series means that nothing was measured, and Report prints
// no line for it.
struct TSeries {
    const char* Name;
    std::vector<double> Milliseconds;
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The sort works on a copy, since the series is passed as const. The median is the element at
// index size / 2: the fifth smallest of 9 runs (index 4), and the upper of the two middle values
// for an even count (index 2 of 4). An empty series has to leave first, because front() and back()
// need an element.
void Report(const TSeries& s) {
    if (s.Milliseconds.empty()) return;
    std::vector<double> v = s.Milliseconds;
    std::sort(v.begin(), v.end());
    std::printf("%-68s median %8.1f ms   min %8.1f   max %8.1f   (%zu runs)\n", s.Name, v[v.size() / 2],
                v.front(), v.back(), v.size());
}

// Time from 'start' to the arrival of the request for 'path', or -1 when it never came.
double ArrivalAfter(testsupport::TLocalHttpServer& server, const std::string& path, size_t from,
                    Clock::time_point start) {
    // The caller takes 'from' (the number of requests logged so far) before it navigates, so a
    // request that arrives before this wait begins is still found.
    const auto request = server.WaitFor(path, from, std::chrono::seconds(60));
    // The end point is the time stored with the request, not a clock read after the wait, so a
    // late wake-up of this thread adds nothing to the result.
    return request ? Ms(request->Arrived - start) : -1;
}

void WriteFile(const std::string& path, const std::string& text, mode_t mode = 0644) {
    // The stream is a temporary, closed at the end of this statement. A script still open for
    // writing could not be executed on Linux (ETXTBSY).
    std::ofstream(path) << text;
    ::chmod(path.c_str(), mode);
}

// A desktop default handler for http addresses in a private XDG configuration.
void ConfigureDefaultHandler(const testsupport::TTempDir& temp, const std::string& exec) {
    ::mkdir((temp.File("config")).c_str(), 0700);
    ::mkdir((temp.File("data")).c_str(), 0700);
    ::mkdir((temp.File("data/applications")).c_str(), 0700);
    // A second call finds the folders in place, where mkdir fails harmlessly, and overwrites both
    // files, so the handler configured last is the one in force.
    WriteFile(temp.File("config/mimeapps.list"),
              "[Default Applications]\nx-scheme-handler/http=halvix-measure.desktop\n");
    // 'exec' may carry options of its own; the address takes the place of %u after them.
    WriteFile(temp.File("data/applications/halvix-measure.desktop"),
              "[Desktop Entry]\nType=Application\nName=Measure\nExec=" + exec +
                  " %u\nMimeType=x-scheme-handler/http;\n");
    ::setenv("XDG_CONFIG_HOME", (temp.File("config")).c_str(), 1);
    ::setenv("XDG_DATA_HOME", (temp.File("data")).c_str(), 1);
}

// Opens one address at a time and waits for its request before the next, so runs don't overlap.
// ConfigureDefaultHandler has to come first, because the opener's child processes inherit the XDG
// variables it sets.
void MeasureOpener(const char* name, int runs, testsupport::TLocalHttpServer& server, const std::string& tag,
                   std::vector<TSeries>& results) {
    TDefaultBrowser opener;
    // The opener lives on the stack, so the reference gets a deleter that does nothing. Being
    // declared after the opener, it is also destroyed before it.
    const Variant browser{IDispatchRef(&opener, [](IDispatch*) {})};
    TSeries series{name, {}};
    for (int i = -1; i < runs; ++i) { // the first run warms up (and may start the browser)
        // Each run has its own address, so its request can be told from those of other runs:
        // "/xdg-script?run=-1" for the warm-up, then run=0 and so on.
        const std::string path = "/" + tag + "?run=" + std::to_string(i);
        const size_t from = server.Requests().size();
        const auto start = Clock::now();
        browser.Call("Navigate", {server.Url(path)});
        const double ms = ArrivalAfter(server, path, from, start);
        // A run whose request never came is left out, so the count Report prints can be lower than
        // 'runs'.
        if (i >= 0 && ms >= 0) series.Milliseconds.push_back(ms);
    }
    results.push_back(series);
}

} // namespace

int main(int argc, char** argv) {
    // Text that is not a number gives 0 from atoi and is raised to 1, so at least one run is made.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const char* path = std::getenv("PATH");
    const TBrowserChoice choice = ChooseBrowser("auto", path ? path : "");
    const bool display = std::getenv("DISPLAY") != nullptr;
    testsupport::TLocalHttpServer server;
    testsupport::TTempDir temp;
    std::vector<TSeries> results;

    if (choice.Kind == TBrowserChoice::bkChromium) {
        TChromiumOptions options;
        options.Executable = choice.Executable;
        options.ProfileDirectory = temp.File("pipe-profile");
        options.Headless = !display;
        auto chromium = std::make_shared<TChromiumBrowser>(options);
        const Variant browser{IDispatchRef(chromium)};
        // This first call and the wait after it keep the browser's start out of the measured runs.
        browser.Call("Navigate", {server.Url("/warm-up")});
        ArrivalAfter(server, "/warm-up", 0, Clock::now());
        TSeries navigate{"DevTools pipe: Navigate -> request", {}};
        TSeries blocked{"DevTools pipe: time Navigate holds the caller", {}};
        TSeries search{"DevTools pipe: StatusBar, FullScreen, Visible, Navigate -> request", {}};
        for (int i = 0; i < runs; ++i) {
            std::string p = "/pipe?run=" + std::to_string(i);
            size_t from = server.Requests().size();
            auto start = Clock::now();
            browser.Call("Navigate", {server.Url(p)});
            // One call feeds two series from the same start: if Navigate returns after 2 ms and
            // the request arrives at 15 ms, 'blocked' gets 2 and 'navigate' gets 15.
            blocked.Milliseconds.push_back(Ms(Clock::now() - start));
            navigate.Milliseconds.push_back(ArrivalAfter(server, p, from, start));

            p = "/search?run=" + std::to_string(i);
            from = server.Requests().size();
            // The clock starts again before the three property calls, so their cost counts towards
            // this series.
            start = Clock::now();
            browser.Set("StatusBar", true);
            browser.Set("FullScreen", false);
            browser.Set("Visible", true);
            browser.Call("Navigate", {server.Url(p)});
            search.Milliseconds.push_back(ArrivalAfter(server, p, from, start));
        }
        results.insert(results.end(), {navigate, blocked, search});
    } else {
        std::printf("No Chromium-family browser installed: the DevTools side is not measured.\n");
    }

    if (!display) {
        std::printf(
            "No DISPLAY: xdg-open uses desktop handlers only with a display; its side is not measured.\n");
    } else {
        // The script needs the execute bit, and $1 is the address put in place of %u.
        WriteFile(temp.File("fetch.sh"), "#!/bin/sh\nexec curl -s -o /dev/null \"$1\"\n", 0755);
        ConfigureDefaultHandler(temp, temp.File("fetch.sh"));
        MeasureOpener("xdg-open -> handler script (curl) -> request", runs, server, "xdg-script", results);
        if (choice.Kind == TBrowserChoice::bkChromium) {
            const std::string profile = temp.File("xdg-profile");
            // The profile is separate from the one the DevTools browser holds, so this is a
            // second, independent browser. Chromium refuses to start as root with its sandbox on,
            // hence the extra option.
            ConfigureDefaultHandler(temp, choice.Executable + " --user-data-dir=" + profile +
                                              " --no-first-run --no-default-browser-check"
                                              " --disable-background-networking --disable-component-update"
                                              " --disable-sync" +
                                              (::geteuid() == 0 ? " --no-sandbox" : ""));
            MeasureOpener("xdg-open -> running Chromium -> request", runs, server, "xdg-chromium", results);
            // The browser xdg-open started is detached; its profile lock names its process.
            char target[256] = {};
            // readlink adds no terminator; the zeroed buffer and the size less one keep the text
            // terminated. The link reads host-pid, and a host name may itself contain dashes, so
            // the last dash is the one to split at: "my-host-4321" gives 4321.
            if (::readlink((profile + "/SingletonLock").c_str(), target, sizeof target - 1) > 0) {
                const char* dash = std::strrchr(target, '-');
                if (dash) ::kill(std::atoi(dash + 1), SIGTERM);
            }
        }
    }
    for (const TSeries& s : results) Report(s);
    return 0;
}
