// Chromium profiles: a real Chromium writes a fresh profile (started once, headless, for
// as long as it takes to store its engines), which is imported unchanged; an engine added
// to that file with the columns of that version is imported too. Made-up Web Data files
// cover what one browser cannot show: old versions' columns and damaged files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "ImportTestFiles.h"
#include "WebDataFile.h"
#include "importers/BoundedFile.h"
#include "importers/ChromiumReader.h"
#include "importers/ImportError.h"
#include "tests/support/core/TempDir.h"

// Two ways into the importer are tried here: ReadWebData on a single database and TChromiumReader
// on the profile folders of several browsers. Both fill a TImportFindings, whose engines, notes,
// skip reasons and problems the tests then compare. Files live in a temporary folder made anew for
// each test, so no state passes from one test to the next. The test with the real browser depends
// on order: the browser must have ended before AddEngine writes to its database, and the bytes are
// saved before the import they are compared with.
extern char** environ;

namespace halvix {
namespace {

using testsupport::ReadFileBytes;
using testsupport::TTempDir;
using testsupport::TWebDataFile;
using testsupport::WriteFileAt;

const char* const ChromiumProgram = "/usr/bin/chromium";

// A headless Chromium on a fresh profile, in a process group of its own; ended with it.
class THeadlessChromium {
public:
    // A failed start isn't reported here: FPid stays -1, End does nothing, and the test fails
    // later because no engine turns up.
    explicit THeadlessChromium(const std::string& profile) {
        std::vector<std::string> args = {ChromiumProgram,
                                         "--headless",
                                         "--no-sandbox",
                                         "--disable-gpu",
                                         "--no-first-run",
                                         "--disable-background-networking",
                                         "--disable-component-update",
                                         "--disable-sync",
                                         "--user-data-dir=" + profile,
                                         "about:blank"};
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so args must stay alive and unchanged until
        // posix_spawn has returned. The null pointer pushed last ends the list.
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        // Group 0 makes the child the leader of a new group whose number is its own pid. That is
        // what lets End signal the browser and its helpers together through -FPid, without hitting
        // the test program.
        posix_spawnattr_setpgroup(&attributes, 0);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        // posix_spawn returns an error number rather than -1, and after a failure the pid's
        // content is unspecified, hence the explicit reset.
        if (posix_spawn(&FPid, ChromiumProgram, &files, &attributes, argv.data(), environ) != 0) FPid = -1;
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attributes);
    }
    ~THeadlessChromium() { End(); }

    // Asks the browser to end (it stores its files then), and makes it after a while.
    void End() {
        // Makes a second call harmless, as when the destructor follows an explicit End. Without
        // it, kill(-FPid) with FPid at -1 would signal process 1, and with 0 the test's own group.
        if (FPid <= 0) return;
        kill(-FPid, SIGTERM);
        // 100 rounds of 100 ms give the browser about ten seconds to store its files before it is
        // killed.
        for (int i = 0; i < 100; ++i) {
            // With WNOHANG, waitpid gives 0 while the browser still runs and its pid once it has
            // ended, which also reaps it.
            if (waitpid(FPid, nullptr, WNOHANG) == FPid) {
                kill(-FPid, SIGKILL); // its helpers, should any be left
                FPid = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        kill(-FPid, SIGKILL);
        // This wait may block, since SIGKILL can't be ignored; it reaps the process so that no
        // zombie remains.
        waitpid(FPid, nullptr, 0);
        FPid = -1;
    }

private:
    pid_t FPid = -1;
};

std::string Dump(const TImportFindings& findings) {
    std::string out;
    for (const TFoundEngine& e : findings.Engines)
        out += e.Caption + " | " + e.Address + " | " + e.Skipped + " | " + e.Note + "\n";
    return out;
}

// Gives the first engine with that caption, or null. The pointer leads into findings.Engines, so
// it holds only while that list is left unchanged.
const TFoundEngine* Find(const TImportFindings& findings, const std::string& caption) {
    for (const TFoundEngine& e : findings.Engines)
        if (e.Caption == caption) return &e;
    return nullptr;
}

// An engine of our own, written with every column that this version's table has.
void AddEngine(const std::string& webData, const std::string& name, const std::string& url, int safe,
               const std::string& postParams) {
    // The column list comes from the file itself, so the insert fits whichever browser version
    // wrote the table. Name, url and postParams are put between single quotes as they stand and so
    // must not contain one.
    TSqliteConnection db(webData, SQLITE_OPEN_READWRITE);
    std::string columns, values;
    // Each row of table_info describes one column: field 1 is its name, field 2 its declared type.
    TSqliteStatement info = db.Prepare("PRAGMA table_info(keywords)");
    while (info.Step()) {
        std::string column = info.ColumnBytes(1), type = info.ColumnBytes(2);
        if (column == "id") continue;
        // A neutral value for columns not named below, so that NOT NULL ones are filled too:
        // INTEGER gives 0, VARCHAR gives an empty text.
        std::string value = type.starts_with("INT") || type.starts_with("BOOL") ? "0" : "''";
        if (column == "short_name") value = "'" + name + "'";
        if (column == "keyword") value = "'" + name + ".test'";
        if (column == "url") value = "'" + url + "'";
        if (column == "safe_for_autoreplace") value = std::to_string(safe);
        if (column == "search_url_post_params") value = "'" + postParams + "'";
        if (column == "input_encodings") value = "'UTF-8'";
        if (column == "is_active") value = "1";
        // Both lists grow in the same round, which keeps each value at the position of its column.
        columns += (columns.empty() ? "" : ", ") + column;
        values += (values.empty() ? "" : ", ") + value;
    }
    db.Execute("INSERT INTO keywords (" + columns + ") VALUES (" + values + ")");
}

TEST(ChromiumReaderTest, ImportsAProfileThatChromiumWrote) {
    if (access(ChromiumProgram, X_OK) != 0) GTEST_SKIP() << "no Chromium at " << ChromiumProgram;
    TTempDir dir;
    std::string root = dir.File("chromium");
    std::string webData = root + "/Default/Web Data";
    TImportFindings fresh;
    {
        // The browser lives only in this block. Its destructor waits for the process to end, so
        // the rows added below go into a file it no longer has open.
        THeadlessChromium browser(root);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        // Polls until the engine appears or 90 seconds have passed; on a timeout the assertion
        // after the block fails and prints what was found.
        while (std::chrono::steady_clock::now() < deadline && !Find(fresh, "Google")) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            if (!IsRegularFile(webData)) continue;
            // Each attempt starts empty, so Find judges the latest read alone.
            fresh = {};
            try {
                ReadWebData(webData, "Chromium", fresh); // a copy: the running browser locks the file
            } catch (const EImport&) {                   // the table is not written yet
            }
        }
    }
    ASSERT_TRUE(Find(fresh, "Google")) << "Chromium stored no Google engine\n" << Dump(fresh);

    // One row for each outcome: taken and chosen, taken with a note because safe_for_autoreplace
    // is 1, and skipped because the query travels in POST parameters.
    AddEngine(webData, "Halvix Find", "http://127.0.0.1:8080/find?q={searchTerms}&ie={inputEncoding}", 0, "");
    AddEngine(webData, "Some Site", "https://site.example/search?q={searchTerms}", 1, "");
    AddEngine(webData, "Poster", "https://post.example/search", 0, "q={searchTerms}");
    std::string before = ReadFileBytes(webData);

    TImportFindings findings;
    TChromiumReader({{"Chromium", root}}).Read(findings);
    // Reading must not change a single byte of the browser's file.
    EXPECT_EQ(ReadFileBytes(webData), before);
    ASSERT_TRUE(findings.Problems.empty()) << findings.Problems[0];
    std::string dump = Dump(findings);
    const TFoundEngine* google = Find(findings, "Google");
    ASSERT_TRUE(google) << dump;
    // Only the start is compared, as the profile's name in the brackets is the browser's choice.
    EXPECT_TRUE(google->Source.starts_with("Chromium (")) << google->Source;
    EXPECT_EQ(google->Address, "https://www.google.com/search?q={xxyyzz}&ie=UTF-8");
    EXPECT_TRUE(google->Chosen()) << dump;
    // Every engine is either taken with a web address holding the query, or skipped with a
    // reason: the browser's own shortcuts (@history, @tabs, ...) among the skipped.
    for (const TFoundEngine& e : findings.Engines) {
        if (e.Offered())
            EXPECT_TRUE(e.Address.starts_with("http") && e.Address.find("{xxyyzz}") != std::string::npos)
                << dump;
        else
            EXPECT_NE(e.Skipped, "") << dump;
    }
    const TFoundEngine* history = Find(findings, "History");
    ASSERT_TRUE(history) << dump;
    EXPECT_NE(history->Skipped.find("a browser shortcut (@history)"), std::string::npos) << dump;

    const TFoundEngine* own = Find(findings, "Halvix Find");
    ASSERT_TRUE(own) << dump;
    // Line joins caption and address with "="; {searchTerms} has become {xxyyzz} and
    // {inputEncoding} has become UTF-8.
    EXPECT_EQ(own->Line(), "Halvix Find=http://127.0.0.1:8080/find?q={xxyyzz}&ie=UTF-8");
    EXPECT_TRUE(own->Chosen());
    ASSERT_TRUE(Find(findings, "Some Site"));
    EXPECT_EQ(Find(findings, "Some Site")->Note, "found on a site by the browser");
    ASSERT_TRUE(Find(findings, "Poster"));
    EXPECT_EQ(Find(findings, "Poster")->Skipped, "needs a POST request");
}

TEST(ChromiumReaderTest, OldColumnsAndDamagedFiles) {
    TTempDir dir;
    // An old version's table: no starter packs, no POST parameters, no activity.
    {
        TWebDataFile old(dir.File("old"), "id INTEGER PRIMARY KEY, short_name VARCHAR, keyword VARCHAR, "
                                          "favicon_url VARCHAR, url VARCHAR, safe_for_autoreplace INTEGER, "
                                          "input_encodings VARCHAR, prepopulate_id INTEGER");
        // In column order: the 0 after the address is safe_for_autoreplace, then come the encoding
        // and prepopulate_id.
        old.Insert("1, 'Old', 'old', '', 'http://old.example/?q={searchTerms}', 0, 'windows-1252', 0");
    }
    TImportFindings findings;
    ReadWebData(dir.File("old"), "test", findings);
    ASSERT_EQ(findings.Engines.size(), 1u);
    EXPECT_EQ(findings.Engines[0].Line(), "Old=http://old.example/?q={xxyyzz}");
    // A foreign encoding only adds a note; the engine is still imported.
    EXPECT_EQ(findings.Engines[0].Note, "the site expects windows-1252; Halvix sends UTF-8");

    { TWebDataFile noUrl(dir.File("no-url"), "id INTEGER, short_name TEXT"); }
    {
        TSqliteConnection other(dir.File("other"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        other.Execute("CREATE TABLE meta (key TEXT, value TEXT)");
    }
    WriteFileAt(dir.File("text"),
                "This is not a database, only a long enough text to look like a header ....");
    std::string damaged = ReadFileBytes(dir.File("old"));
    // 100 bytes is the length of SQLite's file header, so this file begins like a real database
    // but has lost its tables.
    WriteFileAt(dir.File("cut"), damaged.substr(0, 100));
    const std::pair<const char*, const char*> cases[] = {
        {"no-url", "no address column"},
        {"other", "no search engines table"},
        {"text", "cannot be read as a browser's Web Data"},
        {"cut", "cannot be read as a browser's Web Data"},
        {"missing", "cannot be read"},
    };
    // Each file must raise EImport with the paired words in its message and leave no engine
    // behind. "missing" is never created, which covers a path without a file.
    for (const auto& [name, problem] : cases) {
        TImportFindings none;
        try {
            ReadWebData(dir.File(name), "test", none);
            ADD_FAILURE() << name << " was read";
        } catch (const EImport& e) {
            EXPECT_NE(std::string(e.what()).find(problem), std::string::npos) << name << ": " << e.what();
        }
        EXPECT_TRUE(none.Engines.empty()) << name;
    }
}

// A browser that runs keeps its latest rows in the write-ahead log: the copy takes it along,
// and the profile's folder gets no file of SQLite's from the reading.
TEST(ChromiumReaderTest, RowsInTheWriteAheadLogAreRead) {
    TTempDir dir;
    std::string profile = dir.File("profile");
    std::filesystem::create_directories(profile);
    {
        // The connection must stay open during the copying: closing the last one would move the
        // log into the database and delete it. Automatic checkpoints are off for the same reason,
        // so the table and its row exist in the log alone.
        TSqliteConnection browser(dir.File("live"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        browser.Execute("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                        "CREATE TABLE keywords (id INTEGER, short_name TEXT, url TEXT);"
                        "INSERT INTO keywords VALUES (1, 'Logged', 'https://log.example/?q={searchTerms}')");
        // SQLite finds the log by the database's name plus "-wal", so both copies are renamed
        // alike.
        for (const char* suffix : {"", "-wal"})
            std::filesystem::copy_file(dir.File("live") + suffix, profile + "/Web Data" + suffix);
    }
    TImportFindings findings;
    ReadWebData(profile + "/Web Data", "test", findings);
    ASSERT_EQ(findings.Engines.size(), 1u);
    EXPECT_EQ(findings.Engines[0].Line(), "Logged=https://log.example/?q={xxyyzz}");
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(profile))
        files.push_back(entry.path().filename());
    // Directory iteration has no fixed order. A "-shm" file in this list would show that the
    // database had been opened in place.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Web Data", "Web Data-wal"}));
}

TEST(ChromiumReaderTest, ADamagedProfileLeavesTheOthers) {
    TTempDir dir;
    // info_cache maps each profile's folder to its shown name: "Default" is Home and "Profile 1"
    // is Work. Problems and sources carry the shown name.
    WriteFileAt(
        dir.File("vivaldi/Local State"),
        R"({"profile": {"info_cache": {"Default": {"name": "Home"}, "Profile 1": {"name": "Work"}}}})");
    WriteFileAt(dir.File("vivaldi/Default/Web Data"), "damaged");
    WriteFileAt(dir.File("vivaldi/Profile 1/Preferences"), "{}");
    {
        TWebDataFile work(dir.File("vivaldi/Profile 1/Web Data"), "id INTEGER, short_name TEXT, url TEXT");
        work.Insert("1, 'Work', 'https://work.example/?q={searchTerms}'");
    }
    // With this file unreadable the problem is reported for the browser as a whole, "Brave: ",
    // with no profile in brackets.
    WriteFileAt(dir.File("brave/Local State"), "{ not json");
    TImportFindings findings;
    // Edge's folder doesn't exist. That counts as no problem, so exactly two are expected, in the
    // order the browsers are listed.
    TChromiumReader(
        {{"Vivaldi", dir.File("vivaldi")}, {"Brave", dir.File("brave")}, {"Edge", dir.File("none")}})
        .Read(findings);
    ASSERT_EQ(findings.Problems.size(), 2u);
    EXPECT_TRUE(findings.Problems[0].starts_with("Vivaldi (Home): ")) << findings.Problems[0];
    EXPECT_TRUE(findings.Problems[1].starts_with("Brave: ")) << findings.Problems[1];
    ASSERT_EQ(findings.Engines.size(), 1u);
    EXPECT_EQ(findings.Engines[0].Source, "Vivaldi (Work)");
}

} // namespace
} // namespace halvix
