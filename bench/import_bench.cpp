// Importing a large Chromium profile: 1,000 engines in its "Web Data". The whole import
// (Local State, a copy of the file, the query by column names, the mapping of each
// template and the duplicate marks against the designed list) beside the bare SQLite query
// of the same rows from the file in place, which is the least any reader pays.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "importers/ChromiumReader.h"
#include "importers/SearchImport.h"
#include "platform/registry/SqliteConnection.h"
#include "tests/support/core/TempDir.h"

namespace {

using namespace halvix;

constexpr int EngineCount = 1000;

// A profile as Chromium lays it out, with 1,000 engines of the shape it stores.
class TLargeProfile {
public:
    TLargeProfile() {
        std::filesystem::create_directories(Root() + "/Default");
        std::ofstream(Root() + "/Local State")
            << R"({"profile":{"info_cache":{"Default":{"name":"Person 1"}}}})";
        TSqliteConnection db(WebData(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        db.Execute(
            "CREATE TABLE keywords (id INTEGER PRIMARY KEY, short_name VARCHAR NOT NULL, keyword VARCHAR "
            "NOT NULL, favicon_url VARCHAR NOT NULL, url VARCHAR NOT NULL, safe_for_autoreplace INTEGER, "
            "originating_url VARCHAR, date_created INTEGER DEFAULT 0, usage_count INTEGER DEFAULT 0, "
            "input_encodings VARCHAR, suggest_url VARCHAR, prepopulate_id INTEGER DEFAULT 0, "
            "search_url_post_params VARCHAR, is_active INTEGER DEFAULT 0, starter_pack_id INTEGER "
            "DEFAULT 0)");
        db.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                   std::to_string(EngineCount) +
                   ") INSERT INTO keywords (short_name, keyword, favicon_url, url, safe_for_autoreplace, "
                   "input_encodings, search_url_post_params) SELECT 'Engine ' || i, 'e' || i || '.example', "
                   "'https://e' || i || '.example/favicon.ico', '{google:baseURL}search?q={searchTerms}&"
                   "{google:RLZ}{google:originalQueryForSuggestion}site=e' || i || '&ie={inputEncoding}', 0, "
                   "'UTF-8', '' FROM n");
    }
    std::string Root() const { return FDir.Path() + "/chromium"; }
    std::string WebData() const { return Root() + "/Default/Web Data"; }

private:
    testsupport::TTempDir FDir;
};

const TLargeProfile& Profile() {
    static const TLargeProfile profile;
    return profile;
}

void BM_ImportLargeProfile(benchmark::State& state) {
    TReaderList readers;
    readers.push_back(std::make_unique<TChromiumReader>(
        std::vector<TChromiumFamilyBrowser>{{"Chromium", Profile().Root()}}));
    const std::vector<std::string> list = {"AltaVista=http://www.altavista.digital.com/q=xxyyzz"};
    for (auto _ : state) {
        TImportFindings findings = FindSearchEngines(readers, list);
        if (findings.Engines.size() != EngineCount) state.SkipWithError("not every engine was read");
        benchmark::DoNotOptimize(findings);
    }
}
BENCHMARK(BM_ImportLargeProfile)->Unit(benchmark::kMillisecond);

void BM_BareQueryInPlace(benchmark::State& state) {
    for (auto _ : state) {
        TSqliteConnection db(Profile().WebData(), SQLITE_OPEN_READONLY);
        TSqliteStatement rows = db.Prepare("SELECT short_name, keyword, url FROM keywords ORDER BY id");
        std::size_t count = 0;
        while (rows.Step()) {
            benchmark::DoNotOptimize(rows.ColumnBytes(2));
            ++count;
        }
        if (count != EngineCount) state.SkipWithError("not every row was read");
    }
}
BENCHMARK(BM_BareQueryInPlace)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
