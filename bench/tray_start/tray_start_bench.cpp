// Start to tray-ready and idle memory of tray programs, side by side: each run starts the
// program on a private Xvfb display with a tray host (trayer) and times from the start to
// the moment its icon is mapped into the tray's panel; one second later it reads the
// process's resident and proportional memory. A program given with a window title is then
// clicked on its icon, and the time until that window is mapped is its first opening.
// Runs alternate between the programs, each after the last one's exit has settled; the
// table gives medians, and the middle half of the start times shows how much they vary.
// Usage: bench_tray_start <runs> <name>=<program>[@<window title>] ...
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

pid_t Spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        throw std::runtime_error("cannot start " + argv[0]);
    return pid;
}

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// A kB figure of /proc/<pid>/<file>, e.g. VmRSS of status or Pss of smaps_rollup.
long MemoryKb(pid_t pid, const std::string& file, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    return -1;
}

Window FindNamed(Display* dpy, Window w, const char* name) {
    char* found = nullptr;
    if (XFetchName(dpy, w, &found) && found) {
        bool match = std::string(found) == name;
        XFree(found);
        if (match) return w;
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(dpy, w, &root, &parent, &children, &count)) return 0;
    Window result = 0;
    for (unsigned i = 0; i < count && !result; ++i) result = FindNamed(dpy, children[i], name);
    if (children) XFree(children);
    return result;
}

struct TProgram {
    std::string Name, Path, WindowTitle;
};

struct TRun {
    double StartMs;
    long RssKb, PssKb;
    double OpenMs = -1;
};

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A left click on the icon, then the time until a top-level window of that title is mapped.
double OpenWindow(Display* dpy, Window icon, const std::string& title) {
    Window root = DefaultRootWindow(dpy), child = 0;
    XWindowAttributes a;
    XGetWindowAttributes(dpy, icon, &a);
    int x = 0, y = 0;
    XTranslateCoordinates(dpy, icon, root, a.width / 2, a.height / 2, &x, &y, &child);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, True);
    XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime);
    Clock::time_point start = Clock::now();
    XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    XFlush(dpy);
    for (;;) {
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type != MapNotify || e.xmap.event != root) continue;
        char* name = nullptr;
        bool match = XFetchName(dpy, e.xmap.window, &name) && name && title == name;
        if (name) XFree(name);
        if (match) break;
    }
    double ms = MsSince(start);
    XSelectInput(dpy, root, NoEventMask);
    return ms;
}

// One start of the program: until its icon is mapped into the panel.
TRun RunOnce(Display* dpy, Window panel, const TProgram& program) {
    XSelectInput(dpy, panel, SubstructureNotifyMask);
    XSync(dpy, True); // drop what came before
    Clock::time_point start = Clock::now();
    pid_t pid = Spawn({program.Path});
    Window icon = 0;
    for (;;) {
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type == MapNotify && e.xmap.event == panel) {
            icon = e.xmap.window;
            break;
        }
    }
    double ms = MsSince(start);
    std::this_thread::sleep_for(std::chrono::seconds(1)); // idle
    TRun run{ms, MemoryKb(pid, "status", "VmRSS"), MemoryKb(pid, "smaps_rollup", "Pss")};
    if (!program.WindowTitle.empty()) run.OpenMs = OpenWindow(dpy, icon, program.WindowTitle);
    Stop(pid);
    // The icon leaves the panel: wait for it, so the next run starts from an empty tray.
    for (;;) {
        XEvent e;
        XNextEvent(dpy, &e);
        if ((e.type == UnmapNotify && e.xunmap.event == panel) ||
            (e.type == DestroyNotify && e.xdestroywindow.event == panel))
            break;
    }
    // What the exit left to the system (freeing memory, the tray host redrawing its panel)
    // is not to fall on the next start.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return run;
}

// The value below which a share q of the sample lies (nearest rank).
template <class T>
T Quantile(std::vector<T> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

template <class T>
T Median(const std::vector<T>& v) {
    return Quantile(v, 0.5);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_tray_start <runs> <name>=<program>[@<window title>] ...\n");
        return 2;
    }
    int runs = std::atoi(argv[1]);
    std::vector<TProgram> programs;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        size_t eq = a.find('='), at = a.find('@', eq);
        std::string title = at == std::string::npos ? "" : a.substr(at + 1);
        programs.push_back({a.substr(0, eq), a.substr(eq + 1, at - eq - 1), title});
    }
    char dir[] = "/tmp/halvix-traybench-XXXXXX";
    std::string work = mkdtemp(dir);
    std::string runtime = work + "/run";
    mkdir(runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("HOME", work.c_str(), 1);
    setenv("HALVIX_REGISTRY", (work + "/registry.db").c_str(), 1);
    unsetenv("QT_QPA_PLATFORM");
    const char* display = ":93";
    setenv("DISPLAY", display, 1);
    pid_t xvfb = Spawn({"Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    Display* dpy = nullptr;
    for (int i = 0; i < 100 && !(dpy = XOpenDisplay(display)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!dpy) throw std::runtime_error("no Xvfb");
    pid_t trayer =
        Spawn({"trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "120"});
    Window panel = 0;
    for (int i = 0; i < 100 && !(panel = FindNamed(dpy, DefaultRootWindow(dpy), "panel")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!panel) throw std::runtime_error("no tray panel");

    std::vector<std::vector<TRun>> results(programs.size());
    for (int r = 0; r < runs; ++r)
        for (size_t p = 0; p < programs.size(); ++p) results[p].push_back(RunOnce(dpy, panel, programs[p]));

    std::printf("| program | start to tray-ready (ms, median of %d) | middle half of the starts (ms) | "
                "idle RSS (MiB) | idle PSS (MiB) | first opening (ms) |\n"
                "|---|---|---|---|---|---|\n",
                runs);
    for (size_t p = 0; p < programs.size(); ++p) {
        std::vector<double> ms, open;
        std::vector<long> rss, pss;
        for (const TRun& run : results[p])
            ms.push_back(run.StartMs), rss.push_back(run.RssKb), pss.push_back(run.PssKb),
                open.push_back(run.OpenMs);
        std::string opening =
            programs[p].WindowTitle.empty() ? "-" : std::to_string(Median(open)).substr(0, 5);
        std::printf("| %s | %.1f | %.1f-%.1f | %.1f | %.1f | %s |\n", programs[p].Name.c_str(), Median(ms),
                    Quantile(ms, 0.25), Quantile(ms, 0.75), Median(rss) / 1024.0, Median(pss) / 1024.0,
                    opening.c_str());
    }
    XCloseDisplay(dpy);
    Stop(trayer);
    Stop(xvfb);
    std::filesystem::remove_all(work);
    return 0;
}
