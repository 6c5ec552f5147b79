// An import as a whole: the readers that --from picks, engines already in the search list
// or offered twice marked and not chosen, and the bound on a huge table.
#include <gtest/gtest.h>

#include "ImportTestFiles.h"
#include "WebDataFile.h"
#include "importers/ChromiumReader.h"
#include "importers/SearchImport.h"
#include "tests/support/core/TempDir.h"

namespace halvix {
namespace {

using testsupport::TTempDir;
using testsupport::TWebDataFile;
using testsupport::WriteFileAt;

// Insert names no columns, so the values of each row must follow this order. The reader has to
// manage with these columns alone.
constexpr char FewColumns[] = "id INTEGER PRIMARY KEY, short_name TEXT, keyword TEXT, url TEXT";

TEST(SearchImportTest, DuplicatesAreOfferedButNotChosen) {
    TTempDir home;
    TImportPlaces places;
    places.Home = home.Path();
    places.ConfigHome = home.File("config");
    places.DataHome = home.File("data");
    // The second key is a path with ".." in place of a folder name. It must yield neither an
    // engine nor a problem.
    WriteFileAt(
        home.File("config/chromium/Local State"),
        R"({"profile": {"info_cache": {"Default": {"name": "Person 1"}, "../../escape": {"name": "x"}}}})");
    WriteFileAt(home.File("config/chromium/escape/Web Data"), "never read");
    WriteFileAt(home.File("config/chromium/Default/Preferences"), "{}");
    {
        // The block closes the database before the readers open the file.
        TWebDataFile webData(home.File("config/chromium/Default/Web Data"), FewColumns);
        webData.Insert("1, 'Search', 's', 'https://s.example/?q={searchTerms}'");
        webData.Insert("2, 'ALTAVISTA', 'av', 'https://av.example/?q={searchTerms}'");
        webData.Insert("3, 'Other name', 'o', 'https://s.example/?q={searchTerms}'");
        webData.Insert("4, 'Local', 'm', 'http://m/{google:unescapedSearchTerms}'");
    }
    WriteFileAt(home.File("data/kf6/searchproviders/s.desktop"),
                "[Desktop Entry]\nName=search\nQuery=https://kde.example/?q=\\{@}\n");

    // The second argument is the present search list, in the same Caption=Address form that
    // ChosenLines returns.
    TImportFindings findings =
        FindSearchEngines(ImportReaders("", places),
                          {"AltaVista=http://www.altavista.digital.com/q=xxyyzz", "Mine=http://m/xxyyzz"});
    std::string dump;
    for (const TFoundEngine& e : findings.Engines)
        dump += e.Source + " | " + e.Caption + " | " + e.Note + "\n";
    // Every duplicate stays in the result with a note that says what it repeats. Names match
    // without regard to case, so KDE's "search" yields to the earlier "Search" although their
    // addresses differ.
    EXPECT_EQ(dump, "Chromium (Person 1) | Search | \n"
                    "Chromium (Person 1) | ALTAVISTA | \"AltaVista\" is in the search list already\n"
                    "Chromium (Person 1) | Other name | its address is offered from Chromium (Person 1)\n"
                    "Chromium (Person 1) | Local | its address is in the search list already\n"
                    "KDE web shortcuts | search | \"Search\" is offered from Chromium (Person 1)\n");
    EXPECT_TRUE(findings.Problems.empty());
    EXPECT_EQ(findings.ChosenLines(), std::vector<std::string>{"Search=https://s.example/?q={xxyyzz}"});
}

TEST(SearchImportTest, AHugeTableIsCutAtTheBound) {
    TTempDir dir;
    std::string path = dir.File("Web Data");
    {
        TWebDataFile webData(path, FewColumns);
        // One statement makes 10005 rows, five more than may be kept.
        webData.Db().Execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10005) "
            "INSERT INTO keywords SELECT i, 'Engine ' || i, 'k' || i, 'https://e.example/' || i || "
            "'?q={searchTerms}' FROM n");
    }
    TImportFindings findings;
    ReadWebData(path, "test", findings);
    EXPECT_EQ(findings.Engines.size(), MaxFoundEngines);
    EXPECT_TRUE(findings.Truncated);
    // The last caption shows that the rows are taken in order of their ids and that the surplus is
    // dropped from the end.
    EXPECT_EQ(findings.Engines.back().Caption, "Engine 10000");
}

TEST(SearchImportTest, WhatFromPicks) {
    // Empty places are enough, because picking readers opens nothing.
    TImportPlaces places;
    EXPECT_EQ(ImportReaders("", places).size(), 3u);
    // The last value is no browser's name and is taken as a path. The file need not exist to get a
    // reader.
    for (const char* one : {"chromium", "firefox", "kde", "/some/file.xml"})
        EXPECT_EQ(ImportReaders(one, places).size(), 1u) << one;
}

} // namespace
} // namespace halvix
