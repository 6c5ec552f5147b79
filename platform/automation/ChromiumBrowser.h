// TChromiumBrowser: the browser class "InternetExplorer.Application.1" served by a
// Chromium-family browser driven over the DevTools protocol on a pipe (descriptors 3
// and 4 of the browser; no debugging port is opened). The browser runs with its own
// profile and starts without a window; the first Navigate opens one window at its
// address, and the object keeps to that window's page, so each later Navigate replaces
// the page of the one before.
//
// Properties: StatusBar (kept; the browser has no status bar to switch), FullScreen
// (the window's full-screen state), Visible (true restores a minimised window and
// raises the page, false minimises it); set while no window is open, the last two are
// applied to the window the next Navigate opens. Methods: Navigate(address), and
// Prepare(), which starts the browser ahead of the first search (see below).
//
// Calls wait only for the browser's acknowledgement, never for a page to load, and each
// wait is bounded: a browser that does not answer in time is ended and reported once.
// Where an event loop runs (EventLoop()), the property puts and Navigate are queued and
// return at once: the browser is started and spoken to on a thread of the object's own,
// and an error is reported afterwards from the loop, once per request (the calls queued
// behind a failed one are dropped). Without a loop every call waits and raises its error.
// When the window has been closed the next Navigate opens a new one; when the browser has
// ended it is started again. Prepare starts the browser (without a window) before it is
// needed; its failure is kept for the next call to report, and a browser so started that
// has no window when IdleTimeout has passed is ended. The browser ends with the object:
// closing the pipe makes it quit. Navigate refuses, before asking the browser, addresses
// of other schemes than http, https, ftp, file and mailto, and those above 2 MiB.
#pragma once

#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/automation/AutoObject.h"
#include "platform/automation/CallQueue.h"
#include "platform/automation/ChildProcess.h"
#include "platform/automation/DevToolsPipe.h"

namespace halvix {

// The longest address the browser takes; it drops a longer one without a word.
constexpr size_t ChromiumAddressLimit = 2 * 1024 * 1024;

struct TChromiumOptions {
    std::string Executable;       // path or name of the browser program
    std::string ProfileDirectory; // created when missing; its output goes to <dir>.log
    bool Headless = false;
    std::vector<std::string> ExtraArguments;
    std::chrono::milliseconds StartTimeout{8000};
    std::chrono::milliseconds CommandTimeout{5000};
    // How long a browser started by Prepare may run without a window (with an event loop).
    std::chrono::milliseconds IdleTimeout{60000};
};

class TChromiumBrowser : public TAutoObject {
public:
    // Without an event loop starts the browser (its window opens with the first Navigate),
    // raising EOleException or EProcessError when the program cannot be started; with one
    // the first call starts it.
    explicit TChromiumBrowser(TChromiumOptions options);
    ~TChromiumBrowser() override;

    // Starts the browser when it does not run, without a window, and has it ended after
    // IdleTimeout unless a window is open by then. A failure goes to the next call.
    void Prepare();

    // The running browser's process, or -1.
    pid_t BrowserProcessId() const { return FPid; }
    // The page this object drives (while no call is queued).
    const std::string& TargetId() const { return FTarget; }
    // Whether no queued call is left and their errors have been handed to the loop.
    bool Idle() const { return !FCalls || FCalls->Idle(); }
    // A raw protocol command on the browser (no session), for diagnostics and tests; it
    // waits for the queued calls.
    nlohmann::json BrowserCommand(const std::string& method,
                                  const nlohmann::json& params = nlohmann::json::object());

private:
    // Runs the call now, or queues it where a loop runs.
    void Perform(std::function<void()> call);
    template <typename F>
    void WithBrowser(F&& action);
    void StartAhead();
    void EndIfWindowless();
    void Launch();
    void AwaitStart();
    void OpenWindowAt(const std::string& address);
    void ApplyPendingState();
    void ShutDown();
    void Abandon();
    void HandleEvent(const nlohmann::json& event);
    nlohmann::json PageCommand(const std::string& method,
                               const nlohmann::json& params = nlohmann::json::object());
    std::string WindowState(int& windowId);
    void SetWindowState(int windowId, const std::string& state);
    void ApplyFullScreen(bool on);
    void ApplyVisible(bool on);
    void NavigateTo(const std::string& address);

    TChromiumOptions FOptions;
    std::unique_ptr<TChildProcess> FProcess;
    std::unique_ptr<TDevToolsPipe> FPipe;
    std::string FTarget;
    std::string FSession;   // empty when the page is gone
    bool FAnswered = false; // the running browser has answered once
    bool FStatusBar = false;
    bool FFullScreen = false;
    bool FVisible = false;
    // Asked for while no window was open; applied to the next window (object's thread).
    std::optional<bool> FPendingFullScreen, FPendingVisible;
    std::exception_ptr FStartFailure; // of a start by Prepare, for the next call to raise
    std::atomic<pid_t> FPid{-1};
    std::atomic<bool> FEnding{false}; // the object is being destroyed
    TEventLoop* FLoop = nullptr;
    std::unique_ptr<TLoopWatch> FIdleTimer; // the loop's thread only
    std::unique_ptr<TCallQueue> FCalls;     // with an event loop only; made last, ended first
};

} // namespace halvix
