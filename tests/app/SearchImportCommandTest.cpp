// halvix --import-searches as the program runs it: into the stored settings when no Halvix
// runs (the next start shows the line, and its search reaches a web server with the query
// encoded), into the running Halvix through its socket (its store at exit keeps the line),
// and the listing, the exit codes and inputs that change nothing.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "app/InstanceServer.h"
#include "app/Launcher.h"
#include "app/LauncherClasses.h"
#include "app/SearchImportCommand.h"
#include "app/SingleInstance.h"
#include "app/frmuProperties.h"
#include "platform/automation/BrowserChoice.h"
#include "platform/automation/RecordingServer.h"
#include "platform/core/Strings.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Memo.h"
#include "platform/registry/Registry.h"
#include "platform/widgetset/headless/HeadlessScope.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/PrivateHive.h"

namespace halvix {
namespace {

// StoredList reads this key directly, so the tests see what was stored without starting the
// program.
constexpr char Key[] = "SOFTWARE\\mervik\\Halvix\\TfrmProperties";

// An environment variable set for the test's lifetime.
class TScopedEnv {
public:
    TScopedEnv(const char* name, const std::string& value) : FName(name) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        // The optional keeps a variable that was unset apart from one that was empty, so the
        // destructor knows whether to restore or remove it.
        if (const char* old = std::getenv(name)) FOld = old;
        setenv(name, value.c_str(), 1);
    }
    ~TScopedEnv() {
        if (FOld)
            setenv(FName, FOld->c_str(), 1);
        else
            unsetenv(FName);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const char* FName;
    std::optional<std::string> FOld;
};

// What one command wrote, and its exit code.
struct TRun {
    int Code;
    std::string Out, Err;
};

TRun Import(const std::string& from, bool list) {
    char *out = nullptr, *err = nullptr;
    std::size_t outSize = 0, errSize = 0;
    std::FILE* outFile = open_memstream(&out, &outSize);
    std::FILE* errFile = open_memstream(&err, &errSize);
    int code = ImportSearches(from, list, outFile, errFile);
    // The buffers and sizes of open_memstream are settled only by a flush or a close, so both
    // streams are closed before the text is copied. The buffers then belong to the caller, which
    // has to free them.
    std::fclose(outFile);
    std::fclose(errFile);
    TRun run{code, out, err};
    std::free(out);
    std::free(err);
    return run;
}

// Fetches the address as a browser would (the recording server stands in for the browser).
void Fetch(const std::string& address, int port) {
    std::string path = address.substr(address.find('/', std::string("http://").size()));
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(std::uint16_t(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    std::string request = "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
    // MSG_NOSIGNAL turns a connection closed by the server into a failed send, where SIGPIPE would
    // end the whole test program.
    EXPECT_EQ(send(fd, request.data(), request.size(), MSG_NOSIGNAL), ssize_t(request.size()));
    char buffer[256];
    // The answer is thrown away; reading on until the server closes the connection, or an error
    // occurs, lets it finish the request first.
    while (recv(fd, buffer, sizeof buffer, 0) > 0) {
    }
    close(fd);
}

class SearchImportCommandTest : public ::testing::Test {
protected:
    SearchImportCommandTest() {
        RegisterLauncherClasses();
        std::filesystem::create_directories(FRuntime);
        // The runtime directory is for its owner alone, mode 0700, as XDG_RUNTIME_DIR requires.
        // FRuntime is already set here because members are initialized before the constructor's
        // body runs.
        std::filesystem::permissions(FRuntime, std::filesystem::perms::owner_all);
    }

    // An OpenSearch description whose results page is the test's web server.
    std::string Description(const std::string& name, const std::string& address) {
        std::string path = FHive.Dir.File(name + ".xml");
        std::string attribute = address;
        // The search resumes one character past each replaced ampersand. Starting again at the
        // same place would find the & of the inserted &amp; and never end.
        for (std::size_t at = attribute.find('&'); at != std::string::npos; at = attribute.find('&', at + 1))
            attribute.replace(at, 1, "&amp;");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path) << "<OpenSearchDescription><ShortName>" << name
                            << "</ShortName><Url type=\"text/html\" template=\"" << attribute
                            << "\"/></OpenSearchDescription>";
        return path;
    }

    // One run of the program on the headless widgetset; Act works on its window, then the
    // tray menu's "&Exit" ends it.
    void RunHalvix(const std::function<void(TfrmProperties&, THeadlessScope&)>& act,
                   bool serveRequests = false) {
        THeadlessScope headless;
        // Locals are destroyed in reverse order, so the server goes before the instance whose
        // handle it was given, and both go before the headless scope.
        std::unique_ptr<TSingleInstance> instance;
        std::unique_ptr<TInstanceServer> server;
        if (serveRequests) {
            instance = std::make_unique<TSingleInstance>(DefaultInstanceDirectory());
            ASSERT_TRUE(instance->Acquire());
            server = std::make_unique<TInstanceServer>(instance->Handle(), RunRequestOnRunningWindow);
        }
        headless.WidgetSet.LoopDriver = [&] {
            act(dynamic_cast<TfrmProperties&>(*Application->MainForm()), headless);
            headless.User.TrayRightClick();
            headless.User.ChooseMenuItem("&Exit");
        };
        RunLauncher(true);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(headless.Reported.empty()) << headless.Reported.front();
    }

    // A missing key and a missing value both give an empty string, which the tests take to mean
    // that nothing was stored.
    std::string StoredList() {
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        if (!reg.OpenKeyReadOnly(Key) || !reg.ValueExists(".frmProperties.memSearch.Lines.Text")) return "";
        return reg.ReadString(".frmProperties.memSearch.Lines.Text");
    }

    // The order of these members matters: the directory's path comes from the hive, the
    // environment variable from that path, and the registered factory from the recording server.
    // Destruction runs backwards, so each user goes before what it uses.
    testsupport::PrivateHive FHive;
    std::string FRuntime = FHive.Dir.File("run");
    TScopedEnv FRuntimeDir{"XDG_RUNTIME_DIR", FRuntime};
    testsupport::TLocalHttpServer FWeb;
    TRecordingServer FBrowser;
    TScopedOleServer FBrowserServer{BrowserClassName, FBrowser.Factory()};
};

TEST_F(SearchImportCommandTest, WithoutHalvixTheStoredListGetsTheLineAndItsSearchWorks) {
    std::string file = Description("Local Find", FWeb.Url("/find?q={searchTerms}&ie={inputEncoding}"));
    TRun run = Import(file, false);
    EXPECT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(run.Out, "halvix: added 1 searches to Halvix's settings\n");

    // In the stored line {searchTerms} has become {xxyyzz}, the placeholder that is filled
    // percent-encoded, and {inputEncoding} has become the fixed text UTF-8.
    std::string line = "Local Find=" + FWeb.Url("/find?q={xxyyzz}&ie=UTF-8");
    RunHalvix([&](TfrmProperties& form, THeadlessScope& headless) {
        TStrings& lines = *form.memSearch->Lines();
        // Nothing was stored before the import, so it started from the nine default lines and the
        // new one stands last, at index 9.
        ASSERT_EQ(lines.Count(), 10) << "the designed nine, then the import";
        EXPECT_EQ(lines.Get(0).substr(0, 9), "DejaNews=");
        EXPECT_EQ(lines.Get(9), line);
        Clipboard().SetAsText("C# & tips");
        headless.User.TrayRightClick();
        headless.User.ChooseMenuItem("Local Find");
    });
    // Encoding "C# & tips" turns # into %23, each space into %20 and & into %26. A raw & would
    // have ended the q parameter early.
    std::string address = FWeb.Url("/find?q=C%23%20%26%20tips&ie=UTF-8");
    EXPECT_NE(FBrowser.Dump().find("Navigate(\"" + address + "\")"), std::string::npos) << FBrowser.Dump();
    Fetch(address, FWeb.Port());
    EXPECT_TRUE(FWeb.WaitFor("/find?q=C%23%20%26%20tips&ie=UTF-8", 0, std::chrono::seconds(5)));

    // Once more: everything is in the list already.
    run = Import(file, false);
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Err, "halvix: nothing new to add (--list shows what was found)\n");
}

TEST_F(SearchImportCommandTest, TheRunningHalvixTakesTheLinesAndKeepsThemAtExit) {
    std::string file = Description("Running", "https://run.example/?q={searchTerms}");
    TRun run{};
    RunHalvix(
        [&](TfrmProperties& form, THeadlessScope& headless) {
            std::atomic<bool> done = false;
            // The command runs on a thread of its own because this one has to keep processing the
            // window's messages while the command waits for its request to be handled.
            std::thread command([&] {
                run = Import(file, false);
                done = true;
            });
            while (!done) {
                headless.WidgetSet.ProcessMessages();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // The join comes before the thread object and done go out of scope; destroying a
            // joinable thread would terminate the program.
            command.join();
            headless.WidgetSet.ProcessMessages();
            EXPECT_EQ(form.memSearch->Lines()->Get(9), "Running=https://run.example/?q={xxyyzz}");
        },
        true);
    EXPECT_EQ(run.Code, 0) << run.Err;
    EXPECT_EQ(run.Out, "halvix: sent 1 searches to the running Halvix\n");
    // The mark in front shows that the line follows another one, and the mark behind shows that it
    // was stored whole.
    EXPECT_NE(StoredList().find("^N^KRunning=https://run.example/?q={xxyyzz}^N^K"), std::string::npos);
}

TEST_F(SearchImportCommandTest, ListsAndRefusesWithoutChangingAnything) {
    std::string good = Description("Good", "https://good.example/?q={searchTerms}");
    std::string post = FHive.Dir.File("post.xml");
    std::ofstream(post)
        << "<OpenSearchDescription><ShortName>P</ShortName>"
           "<Url type='text/html' method='POST' template='https://p.example/'/></OpenSearchDescription>";
    std::string rss = FHive.Dir.File("feed.xml");
    // This is well-formed XML with another root element, so it is refused for what it holds and
    // not for its syntax.
    std::ofstream(rss) << "<rss/>";

    TRun list = Import(good, true);
    EXPECT_EQ(list.Code, 0);
    EXPECT_EQ(list.Out, "OpenSearch (Good.xml):\n  add   Good=https://good.example/?q={xxyyzz}\n");
    // Listing succeeds with code 0 even when every entry is skipped; importing the same file below
    // returns 1.
    list = Import(post, true);
    EXPECT_EQ(list.Code, 0);
    EXPECT_EQ(list.Out, "OpenSearch (post.xml):\n  skip  P: needs a POST request\n");

    struct TCase {
        std::string From;
        const char* Err;
    } cases[] = {
        {post, "halvix: nothing new to add"},
        {rss, "not an OpenSearch description"},
        {FHive.Dir.File("missing.xml"), "missing.xml' cannot be read"},
    };
    // Only part of each message is compared, since the text for a missing file also holds its
    // temporary path. The hive is new and no run has stored anything, so any write by an import
    // would show in StoredList.
    for (const TCase& c : cases) {
        TRun run = Import(c.From, false);
        EXPECT_EQ(run.Code, 1) << c.From;
        EXPECT_NE(run.Err.find(c.Err), std::string::npos) << run.Err;
        EXPECT_EQ(StoredList(), "") << c.From;
    }
}

} // namespace
} // namespace halvix
