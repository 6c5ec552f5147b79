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

TChromiumBrowser::TChromiumBrowser(TChromiumOptions options) : Options(std::move(options)) {
    DefineProperty(
        "StatusBar", [this] { return Variant(StatusBar); },
        [this](const Variant& v) { StatusBar = v.AsBoolean(); });
    // The state kept by the object is that of the calls made, whether or not the browser
    // has taken them yet.
    DefineProperty(
        "FullScreen", [this] { return Variant(FullScreen); },
        [this](const Variant& v) {
            const bool on = v.AsBoolean();
            Perform([this, on] {
                // From the loop, before the window exists, the wish waits for it and the
                // browser is not needed yet: only Navigate starts it, so that a failed start
                // is said once, not by each call of the search queued behind the first.
                if (Calls && Session.empty()) return void(PendingFullScreen = on);
                WithBrowser([&] {
                    if (Session.empty())
                        PendingFullScreen = on;
                    else
                        ApplyFullScreen(on);
                });
            });
            FullScreen = on;
        });
    DefineProperty(
        "Visible", [this] { return Variant(Visible); },
        [this](const Variant& v) {
            const bool on = v.AsBoolean();
            Perform([this, on] {
                // From the loop, before the window exists, the wish waits for it and the
                // browser is not needed yet: only Navigate starts it, so that a failed start
                // is said once, not by each call of the search queued behind the first.
                if (Calls && Session.empty()) return void(PendingVisible = on);
                WithBrowser([&] {
                    if (Session.empty())
                        PendingVisible = on;
                    else
                        ApplyVisible(on);
                });
            });
            Visible = on;
        });
    DefineMethod("Navigate", 1, [this](const std::vector<Variant>& args) {
        const std::string address = args[0].AsString();
        // Refused before the browser is asked: it would run a script address in the open
        // page, and it drops an address above its limit without a word.
        CheckAddressScheme(address, "Chromium");
        CheckAddressLength(address.size(), EncodedAddressLength(address), ChromiumAddressLimit, "the browser",
                           "Chromium");
        IdleTimer.reset(); // a prepared browser is in use now
        Perform([this, address] {
            WithBrowser([&] {
                if (Session.empty())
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
    if ((Loop = EventLoop())) {
        // The first queued call starts the browser, away from the loop.
        Calls = std::make_unique<TCallQueue>(*Loop);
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
    Ending = true; // a queued call waiting on the browser gives up: the browser counts as ended
    IdleTimer.reset();
    Calls.reset();
    if (Answered)
        ShutDown();
    else
        Abandon();
}

void TChromiumBrowser::Perform(std::function<void()> call) {
    if (Calls)
        Calls->Queue(std::move(call));
    else
        call();
}

void TChromiumBrowser::Prepare() {
    Perform([this] { StartAhead(); });
    if (!Calls) return;
    IdleTimer = Loop->StartTimer(static_cast<int>(Options.IdleTimeout.count()),
                                 [this] { Perform([this] { EndIfWindowless(); }); });
}

// Runs 'action' on a live browser: starts the browser when it has ended, then tries once
// more when the action finds the browser or the page gone in the middle (the action
// sees Session empty when the page has gone).
template <typename F>
void TChromiumBrowser::WithBrowser(F&& action) {
    if (StartFailure) std::rethrow_exception(std::exchange(StartFailure, nullptr));
    for (int attempt = 0;; ++attempt) {
        try {
            if (!Pipe || !Pipe->Connected() || !Process->Running()) {
                ShutDown();
                Launch();
            }
            if (!Answered) AwaitStart();
            Pipe->ReadPending(); // learns of a window closed since the last call
            action();
            return;
        } catch (const EDevToolsDisconnected&) {
            if (attempt > 0) throw;
        } catch (const ESessionLost&) {
            if (attempt > 0) throw;
            Session.clear();
        } catch (const EDevToolsTimeout& e) {
            // A browser that stopped answering is of no further use: it is ended now and
            // the next call starts a new one.
            Abandon();
            throw EOleException(e.message() + " and has been ended (" + Options.Executable +
                                    "; its messages are in " + LogFileOf(Options.ProfileDirectory) + ")",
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
        StartFailure = std::current_exception();
    }
}

void TChromiumBrowser::EndIfWindowless() {
    if (!Session.empty()) return;
    StartFailure = nullptr; // nobody searched: nothing to report
    ShutDown();
}

void TChromiumBrowser::Launch() {
    MakeDirectories(Options.ProfileDirectory);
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
    std::vector<std::string> argv = {Options.Executable,
                                     "--user-data-dir=" + Options.ProfileDirectory,
                                     "--remote-debugging-pipe",
                                     "--no-startup-window",
                                     "--no-first-run",
                                     "--no-default-browser-check",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync"};
    if (::geteuid() == 0) argv.push_back("--no-sandbox"); // the sandbox refuses to run as root
    if (Options.Headless) argv.push_back("--headless=new");
    argv.insert(argv.end(), Options.ExtraArguments.begin(), Options.ExtraArguments.end());

    TSpawnOptions spawn;
    spawn.Descriptors = {{3, toBrowser[0].Get()}, {4, fromBrowser[1].Get()}};
    spawn.OutputFile = LogFileOf(Options.ProfileDirectory);
    spawn.NewSession = true;
    Process = std::make_unique<TChildProcess>(argv, spawn);
    Pid = Process->Pid();
    // The browser's ends are its own now: a closed pipe then tells that it has gone.
    toBrowser[0].Reset();
    fromBrowser[1].Reset();
    Pipe = std::make_unique<TDevToolsPipe>(std::move(toBrowser[1]), std::move(fromBrowser[0]),
                                           [this] { return !Ending && Process->Running(); });
    Pipe->SetEventHandler([this](const json& event) { HandleEvent(event); });
    Answered = false;
}

// The browser's first answer says that it has started and listens on the pipe.
void TChromiumBrowser::AwaitStart() {
    try {
        Pipe->Command("Browser.getVersion", json::object(), "", Options.StartTimeout);
        Answered = true;
    } catch (const EDevToolsDisconnected& e) {
        Pipe.reset(); // a browser still writing to the pipe ends now
        if (!Ending) Process->WaitForExit(std::chrono::seconds(1));
        const std::string message = "The browser \"" + Options.Executable + "\" did not start (" +
                                    e.message() + ", " + Process->DescribeState() +
                                    "); its messages are in " + LogFileOf(Options.ProfileDirectory);
        Abandon();
        throw EOleException(message, "Chromium");
    }
}

// The window opens at the address: no blank page first, whose renderer the address
// would then replace. The browser answers once the page exists and its navigation has
// begun, without waiting for the web server.
void TChromiumBrowser::OpenWindowAt(const std::string& address) {
    const auto timeout = Options.CommandTimeout + std::chrono::milliseconds(address.size() / 256);
    json created;
    try {
        created = Pipe->Command("Target.createTarget", {{"url", address}, {"newWindow", true}}, "", timeout);
    } catch (const EDevToolsError& e) {
        throw EOleException("The browser cannot open \"" + address + "\": " + e.message(), "Chromium");
    }
    Target = StringField(created, "targetId");
    const json attached = Pipe->Command("Target.attachToTarget", {{"targetId", Target}, {"flatten", true}},
                                        "", Options.CommandTimeout);
    Session = StringField(attached, "sessionId");
    if (Target.empty() || Session.empty())
        throw EOleException("The browser did not open a window", "Chromium");
    ApplyPendingState();
}

// A new window is shown, raised and not full-screen: only the other wishes need a command.
void TChromiumBrowser::ApplyPendingState() {
    if (const auto on = std::exchange(PendingFullScreen, std::nullopt); on && *on) ApplyFullScreen(true);
    if (const auto on = std::exchange(PendingVisible, std::nullopt); on && !*on) ApplyVisible(false);
}

void TChromiumBrowser::ShutDown() {
    Session.clear();
    Target.clear();
    Pipe.reset(); // the browser quits when its pipe closes, writing its profile first
    if (Process) {
        if (!Process->WaitForExit(std::chrono::seconds(3))) Process->Stop(std::chrono::seconds(2));
        Process.reset();
        Pid = -1;
    }
}

void TChromiumBrowser::Abandon() {
    Session.clear();
    Target.clear();
    Pipe.reset();
    if (Process) {
        Process->Stop(std::chrono::milliseconds(500)); // it does not answer: no time to lose on it
        Process.reset();
        Pid = -1;
    }
}

void TChromiumBrowser::HandleEvent(const json& event) {
    if (StringField(event, "method") != "Target.detachedFromTarget") return;
    const auto params = event.find("params");
    if (params != event.end() && StringField(*params, "sessionId") == Session) Session.clear();
}

// A command about this object's page; an error that comes with the page gone means the
// window was closed, which the next attempt mends by opening a new one.
json TChromiumBrowser::PageCommand(const std::string& method, const json& params) {
    const bool onPage = method.rfind("Page.", 0) == 0;
    try {
        return Pipe->Command(method, params, onPage ? Session : std::string(), Options.CommandTimeout);
    } catch (const EDevToolsError& e) {
        Pipe->ReadPending();
        if (e.Code == DevToolsSessionNotFound || Session.empty()) throw ESessionLost(e.message());
        throw;
    }
}

std::string TChromiumBrowser::WindowState(int& windowId) {
    const json window = PageCommand("Browser.getWindowForTarget", {{"targetId", Target}});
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
    const auto timeout = Options.CommandTimeout + std::chrono::milliseconds(address.size() / 256);
    const int navigation = Pipe->Send("Page.navigate", {{"url", address}}, Session, timeout);
    const int probe = Pipe->Send("Page.getNavigationHistory", json::object(), Session, timeout);
    const json answer = Pipe->WaitForAnswer({navigation, probe}, timeout);
    Pipe->Forget(navigation);
    Pipe->Forget(probe);
    if (IntField(answer, "id") != navigation || !answer.contains("error")) return;
    Pipe->ReadPending();
    const int code = IntField(answer["error"], "code");
    if (code == DevToolsSessionNotFound || Session.empty()) throw ESessionLost(DevToolsErrorMessage(answer));
    throw EOleException("The browser cannot open \"" + address + "\": " + DevToolsErrorMessage(answer),
                        "Chromium");
}

json TChromiumBrowser::BrowserCommand(const std::string& method, const json& params) {
    const auto command = [this, &method, &params] {
        if (!Pipe) throw EDevToolsDisconnected("The browser is not running");
        return Pipe->Command(method, params, "", Options.CommandTimeout);
    };
    if (!Calls) return command();
    // Its error goes to the caller, not to the loop.
    auto result = std::make_shared<std::promise<json>>();
    auto answer = result->get_future();
    Calls->Queue([command, result] {
        try {
            result->set_value(command());
        } catch (...) {
            result->set_exception(std::current_exception());
        }
    });
    return answer.get();
}

} // namespace halvix
