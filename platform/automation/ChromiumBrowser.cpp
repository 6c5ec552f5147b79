// Starting the browser, keeping its window, and the four members of the browser class.
#include "platform/automation/ChromiumBrowser.h"

#include "platform/automation/AddressRules.h"
#include "platform/core/EventLoop.h"
#include "platform/core/FileDescriptor.h"
#include "platform/core/Files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace halvix {

namespace {

using nlohmann::json;

// The page this object drives has gone (its window was closed).
class ESessionLost : public EOleException {
public:
    explicit ESessionLost(std::string message) : EOleException(std::move(message), "Chromium") {}
};

void MakeDirectories(const std::string& path) {
    try {
        MakeFolders(path);
    } catch (const Exception& e) {
        throw EOleException("Cannot create the browser profile \"" + path + "\": " + e.what(), "Chromium");
    }
}

std::string LogFileOf(std::string profile) {
    while (profile.size() > 1 && profile.back() == '/') profile.pop_back();
    return profile + ".log";
}

std::string StringField(const json& object, const char* name) {
    if (!object.is_object()) return {};
    const auto field = object.find(name);
    return field != object.end() && field->is_string() ? field->get<std::string>() : std::string();
}

int IntField(const json& object, const char* name) {
    if (!object.is_object()) return 0;
    const auto field = object.find(name);
    return field != object.end() && field->is_number_integer() ? field->get<int>() : 0;
}

} // namespace

TChromiumBrowser::TChromiumBrowser(TChromiumOptions options) : FOptions(std::move(options)) {
    DefineProperty(
        "StatusBar", [this] { return Variant(FStatusBar); },
        [this](const Variant& v) { FStatusBar = v.AsBoolean(); });
    // The state kept by the object is that of the calls made, whether or not the browser
    // has taken them yet.
    DefineProperty(
        "FullScreen", [this] { return Variant(FFullScreen); },
        [this](const Variant& v) {
            const bool on = v.AsBoolean();
            Perform([this, on] {
                // From the loop, before the window exists, the wish waits for it and the
                // browser is not needed yet: only Navigate starts it, so that a failed start
                // is said once, not by each call of the search queued behind the first.
                if (FCalls && FSession.empty()) return void(FPendingFullScreen = on);
                WithBrowser([&] {
                    if (FSession.empty())
                        FPendingFullScreen = on;
                    else
                        ApplyFullScreen(on);
                });
            });
            FFullScreen = on;
        });
    DefineProperty(
        "Visible", [this] { return Variant(FVisible); },
        [this](const Variant& v) {
            const bool on = v.AsBoolean();
            Perform([this, on] {
                // From the loop, before the window exists, the wish waits for it and the
                // browser is not needed yet: only Navigate starts it, so that a failed start
                // is said once, not by each call of the search queued behind the first.
                if (FCalls && FSession.empty()) return void(FPendingVisible = on);
                WithBrowser([&] {
                    if (FSession.empty())
                        FPendingVisible = on;
                    else
                        ApplyVisible(on);
                });
            });
            FVisible = on;
        });
    DefineMethod("Navigate", 1, [this](const std::vector<Variant>& args) {
        const std::string address = args[0].AsString();
        // Refused before the browser is asked: it would run a script address in the open
        // page, and it drops an address above its limit without a word.
        CheckAddressScheme(address, "Chromium");
        CheckAddressLength(address.size(), EncodedAddressLength(address), ChromiumAddressLimit, "the browser",
                           "Chromium");
        FIdleTimer.reset(); // a prepared browser is in use now
        Perform([this, address] {
            WithBrowser([&] {
                if (FSession.empty())
                    OpenWindowAt(address);
                else
                    NavigateTo(address);
            });
        });
        return Variant();
    });
    DefineMethod("Prepare", 0, [this](const std::vector<Variant>&) {
        Prepare();
        return Variant();
    });
    if ((FLoop = EventLoop())) {
        // The first queued call starts the browser, away from the loop.
        FCalls = std::make_unique<TCallQueue>(*FLoop);
        return;
    }
    // Only started here: its first answer is awaited by the first call that needs the
    // window, so that a browser that does not answer costs that one wait, not one per
    // attempt to create the object.
    Launch();
}

// A browser that has answered is given time to quit and write its profile; one that
// never did is stopped at once.
TChromiumBrowser::~TChromiumBrowser() {
    FEnding = true; // a queued call waiting on the browser gives up: the browser counts as ended
    FIdleTimer.reset();
    FCalls.reset();
    if (FAnswered)
        ShutDown();
    else
        Abandon();
}

void TChromiumBrowser::Perform(std::function<void()> call) {
    if (FCalls)
        FCalls->Queue(std::move(call));
    else
        call();
}

void TChromiumBrowser::Prepare() {
    Perform([this] { StartAhead(); });
    if (!FCalls) return;
    FIdleTimer = FLoop->StartTimer(static_cast<int>(FOptions.IdleTimeout.count()),
                                   [this] { Perform([this] { EndIfWindowless(); }); });
}

// Runs 'action' on a live browser: starts the browser when it has ended, then tries once
// more when the action finds the browser or the page gone in the middle (the action
// sees Session empty when the page has gone).
template <typename F>
void TChromiumBrowser::WithBrowser(F&& action) {
    if (FStartFailure) std::rethrow_exception(std::exchange(FStartFailure, nullptr));
    for (int attempt = 0;; ++attempt) {
        try {
            if (!FPipe || !FPipe->Connected() || !FProcess->Running()) {
                ShutDown();
                Launch();
            }
            if (!FAnswered) AwaitStart();
            FPipe->ReadPending(); // learns of a window closed since the last call
            action();
            return;
        } catch (const EDevToolsDisconnected&) {
            if (attempt > 0) throw;
        } catch (const ESessionLost&) {
            if (attempt > 0) throw;
            FSession.clear();
        } catch (const EDevToolsTimeout& e) {
            // A browser that stopped answering is of no further use: it is ended now and
            // the next call starts a new one.
            Abandon();
            throw EOleException(e.Message() + " and has been ended (" + FOptions.Executable +
                                    "; its messages are in " + LogFileOf(FOptions.ProfileDirectory) + ")",
                                "Chromium");
        }
    }
}

// A start ahead of the search reports nothing when it fails: opening a menu is no time
// for a message box, and the search that follows reports the failure in its place.
void TChromiumBrowser::StartAhead() {
    try {
        WithBrowser([] {});
    } catch (const std::exception&) { // kept for the next call, which raises it
        FStartFailure = std::current_exception();
    }
}

void TChromiumBrowser::EndIfWindowless() {
    if (!FSession.empty()) return;
    FStartFailure = nullptr; // nobody searched: nothing to report
    ShutDown();
}

void TChromiumBrowser::Launch() {
    MakeDirectories(FOptions.ProfileDirectory);
    // [0] the reading end, [1] the writing end.
    TFileDescriptor toBrowser[2], fromBrowser[2];
    for (TFileDescriptor* ends : {toBrowser, fromBrowser}) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            throw EOleException(std::string("Cannot make a pipe for the browser: ") + std::strerror(errno),
                                "Chromium");
        ends[0].Reset(fds[0]);
        ends[1].Reset(fds[1]);
    }
    // The machine may have no network: nothing that phones home, no first-run pages.
    std::vector<std::string> argv = {FOptions.Executable,
                                     "--user-data-dir=" + FOptions.ProfileDirectory,
                                     "--remote-debugging-pipe",
                                     "--no-startup-window",
                                     "--no-first-run",
                                     "--no-default-browser-check",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync"};
    if (::geteuid() == 0) argv.push_back("--no-sandbox"); // the sandbox refuses to run as root
    if (FOptions.Headless) argv.push_back("--headless=new");
    argv.insert(argv.end(), FOptions.ExtraArguments.begin(), FOptions.ExtraArguments.end());

    TSpawnOptions spawn;
    spawn.Descriptors = {{3, toBrowser[0].Get()}, {4, fromBrowser[1].Get()}};
    spawn.OutputFile = LogFileOf(FOptions.ProfileDirectory);
    spawn.NewSession = true;
    FProcess = std::make_unique<TChildProcess>(argv, spawn);
    FPid = FProcess->Pid();
    // The browser's ends are its own now: a closed pipe then tells that it has gone.
    toBrowser[0].Reset();
    fromBrowser[1].Reset();
    FPipe = std::make_unique<TDevToolsPipe>(std::move(toBrowser[1]), std::move(fromBrowser[0]),
                                            [this] { return !FEnding && FProcess->Running(); });
    FPipe->SetEventHandler([this](const json& event) { HandleEvent(event); });
    FAnswered = false;
}

// The browser's first answer says that it has started and listens on the pipe.
void TChromiumBrowser::AwaitStart() {
    try {
        FPipe->Command("Browser.getVersion", json::object(), "", FOptions.StartTimeout);
        FAnswered = true;
    } catch (const EDevToolsDisconnected& e) {
        FPipe.reset(); // a browser still writing to the pipe ends now
        if (!FEnding) FProcess->WaitForExit(std::chrono::seconds(1));
        const std::string message = "The browser \"" + FOptions.Executable + "\" did not start (" +
                                    e.Message() + ", " + FProcess->DescribeState() +
                                    "); its messages are in " + LogFileOf(FOptions.ProfileDirectory);
        Abandon();
        throw EOleException(message, "Chromium");
    }
}

// The window opens at the address: no blank page first, whose renderer the address
// would then replace. The browser answers once the page exists and its navigation has
// begun, without waiting for the web server.
void TChromiumBrowser::OpenWindowAt(const std::string& address) {
    const auto timeout = FOptions.CommandTimeout + std::chrono::milliseconds(address.size() / 256);
    json created;
    try {
        created = FPipe->Command("Target.createTarget", {{"url", address}, {"newWindow", true}}, "", timeout);
    } catch (const EDevToolsError& e) {
        throw EOleException("The browser cannot open \"" + address + "\": " + e.Message(), "Chromium");
    }
    FTarget = StringField(created, "targetId");
    const json attached = FPipe->Command("Target.attachToTarget", {{"targetId", FTarget}, {"flatten", true}},
                                         "", FOptions.CommandTimeout);
    FSession = StringField(attached, "sessionId");
    if (FTarget.empty() || FSession.empty())
        throw EOleException("The browser did not open a window", "Chromium");
    ApplyPendingState();
}

// A new window is shown, raised and not full-screen: only the other wishes need a command.
void TChromiumBrowser::ApplyPendingState() {
    if (const auto on = std::exchange(FPendingFullScreen, std::nullopt); on && *on) ApplyFullScreen(true);
    if (const auto on = std::exchange(FPendingVisible, std::nullopt); on && !*on) ApplyVisible(false);
}

void TChromiumBrowser::ShutDown() {
    FSession.clear();
    FTarget.clear();
    FPipe.reset(); // the browser quits when its pipe closes, writing its profile first
    if (FProcess) {
        if (!FProcess->WaitForExit(std::chrono::seconds(3))) FProcess->Stop(std::chrono::seconds(2));
        FProcess.reset();
        FPid = -1;
    }
}

void TChromiumBrowser::Abandon() {
    FSession.clear();
    FTarget.clear();
    FPipe.reset();
    if (FProcess) {
        FProcess->Stop(std::chrono::milliseconds(500)); // it does not answer: no time to lose on it
        FProcess.reset();
        FPid = -1;
    }
}

void TChromiumBrowser::HandleEvent(const json& event) {
    if (StringField(event, "method") != "Target.detachedFromTarget") return;
    const auto params = event.find("params");
    if (params != event.end() && StringField(*params, "sessionId") == FSession) FSession.clear();
}

// A command about this object's page; an error that comes with the page gone means the
// window was closed, which the next attempt mends by opening a new one.
json TChromiumBrowser::PageCommand(const std::string& method, const json& params) {
    const bool onPage = method.rfind("Page.", 0) == 0;
    try {
        return FPipe->Command(method, params, onPage ? FSession : std::string(), FOptions.CommandTimeout);
    } catch (const EDevToolsError& e) {
        FPipe->ReadPending();
        if (e.Code == DevToolsSessionNotFound || FSession.empty()) throw ESessionLost(e.Message());
        throw;
    }
}

std::string TChromiumBrowser::WindowState(int& windowId) {
    const json window = PageCommand("Browser.getWindowForTarget", {{"targetId", FTarget}});
    windowId = IntField(window, "windowId");
    const auto bounds = window.find("bounds");
    return bounds != window.end() ? StringField(*bounds, "windowState") : std::string();
}

void TChromiumBrowser::SetWindowState(int windowId, const std::string& state) {
    PageCommand("Browser.setWindowBounds", {{"windowId", windowId}, {"bounds", {{"windowState", state}}}});
}

void TChromiumBrowser::ApplyFullScreen(bool on) {
    int window;
    const std::string state = WindowState(window);
    if (on && state != "fullscreen") {
        if (state == "minimized") SetWindowState(window, "normal");
        SetWindowState(window, "fullscreen");
    } else if (!on && state == "fullscreen") {
        SetWindowState(window, "normal");
    }
}

void TChromiumBrowser::ApplyVisible(bool on) {
    int window;
    const std::string state = WindowState(window);
    if (on) {
        if (state == "minimized") SetWindowState(window, "normal");
        PageCommand("Page.bringToFront");
    } else if (state != "minimized") {
        if (state == "fullscreen")
            SetWindowState(window, "normal"); // the browser minimises only a normal window
        SetWindowState(window, "minimized");
    }
}

void TChromiumBrowser::NavigateTo(const std::string& address) {
    // The navigation's own answer comes only once the web server has answered, which may
    // be never. The browser runs commands in order, so the answer to a cheap command sent
    // right behind it says that the navigation has begun; an address the browser refuses
    // is answered with an error before that.
    // A long address takes the browser longer: one more second per 256 KiB.
    const auto timeout = FOptions.CommandTimeout + std::chrono::milliseconds(address.size() / 256);
    const int navigation = FPipe->Send("Page.navigate", {{"url", address}}, FSession, timeout);
    const int probe = FPipe->Send("Page.getNavigationHistory", json::object(), FSession, timeout);
    const json answer = FPipe->WaitForAnswer({navigation, probe}, timeout);
    FPipe->Forget(navigation);
    FPipe->Forget(probe);
    if (IntField(answer, "id") != navigation || !answer.contains("error")) return;
    FPipe->ReadPending();
    const int code = IntField(answer["error"], "code");
    if (code == DevToolsSessionNotFound || FSession.empty()) throw ESessionLost(DevToolsErrorMessage(answer));
    throw EOleException("The browser cannot open \"" + address + "\": " + DevToolsErrorMessage(answer),
                        "Chromium");
}

json TChromiumBrowser::BrowserCommand(const std::string& method, const json& params) {
    const auto command = [this, &method, &params] {
        if (!FPipe) throw EDevToolsDisconnected("The browser is not running");
        return FPipe->Command(method, params, "", FOptions.CommandTimeout);
    };
    if (!FCalls) return command();
    // Its error goes to the caller, not to the loop.
    auto result = std::make_shared<std::promise<json>>();
    auto answer = result->get_future();
    FCalls->Queue([command, result] {
        try {
            result->set_value(command());
        } catch (...) {
            result->set_exception(std::current_exception());
        }
    });
    return answer.get();
}

} // namespace halvix
