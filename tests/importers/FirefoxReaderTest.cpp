// Firefox profiles: profiles.ini and installs.ini name them, each search.json.mozlz4 is
// made here with liblz4 in the shape Firefox writes; damaged files are problems that name
// the file, and no file is changed.
#include <gtest/gtest.h>

#include "ImportTestFiles.h"
#include "importers/FirefoxReader.h"
#include "importers/ImportError.h"
#include "importers/MozLz4.h"
#include "tests/support/core/TempDir.h"

namespace halvix {
namespace {

using testsupport::ReadFileBytes;
using testsupport::TTempDir;
using testsupport::WriteFileAt;

// Each entry stands for one case: two built-in engines without addresses, one whose query comes
// only from its params, one that needs POST, one hidden, one with values of the wrong type and one
// that is no object. The last two must yield entries without a name and must not stop the reading.
const char* const SearchJson = R"J({
  "version": 6,
  "engines": [
    {"_name": "Google", "_isAppProvided": true, "_metaData": {"order": 1}},
    {"_name": "Wikipedia (en)", "_isConfigEngine": true},
    {"_name": "Codes=Search", "_metaData": {"alias": "cs"},
     "_urls": [{"template": "https://codes.example/find", "method": "GET",
                "params": [{"name": "q", "value": "{searchTerms}"}, {"name": "src", "value": "ff"}]},
               {"template": "https://codes.example/suggest?q={searchTerms}",
                "type": "application/x-suggestions+json"}]},
    {"_name": "Poster", "_urls": [{"template": "https://post.example/", "method": "POST",
                                   "params": [{"name": "q", "value": "{searchTerms}"}]}]},
    {"_name": "Quiet", "_metaData": {"hidden": true},
     "_urls": [{"template": "https://quiet.example/?q={searchTerms}", "type": "text/html"}]},
    {"_name": 42, "_urls": "not a list"},
    "not an engine"
  ],
  "metaData": {"defaultEngineId": "google"}
})J";

// Puts each engine on one line in the order found, with problems after them. A single comparison
// thus checks order, number and every field printed, and an unexpected problem breaks it too.
std::string Dump(const TImportFindings& findings) {
    std::string out;
    for (const TFoundEngine& e : findings.Engines)
        out += e.Source + " | " + e.Caption + " | " + e.Address + " | " + e.Skipped + " | " + e.Note + "\n";
    for (const std::string& problem : findings.Problems) out += "problem: " + problem + "\n";
    return out;
}

TEST(FirefoxReaderTest, ReadsEveryListedProfileWithoutChangingIt) {
    TTempDir home;
    std::string firefox = home.File("firefox");
    // The folder of the second profile is never created. A listed profile without a search file
    // must add neither an engine nor a problem.
    WriteFileAt(firefox + "/profiles.ini",
                "[General]\nStartWithLastProfile=1\n\n"
                "[Profile0]\nName=default-release\nIsRelative=1\nPath=abc.default-release\n"
                "Default=1\n\n[Profile1]\nName=empty\nIsRelative=1\nPath=never-used\n");
    // This names a profile that profiles.ini lists already. It must be read once, or the expected
    // lines would appear twice.
    WriteFileAt(firefox + "/installs.ini", "[4F96D1932A9F858E]\nDefault=abc.default-release\nLocked=1\n");
    std::string file = firefox + "/abc.default-release/search.json.mozlz4";
    WriteFileAt(file, EncodeMozLz4(SearchJson));
    std::string before = ReadFileBytes(file);

    TImportFindings findings;
    TFirefoxReader(firefox).Read(findings);
    // The address of Codes-Search is the template with its params appended as "?q=" and "&src=".
    // Quiet has a note but no reason for skipping: being hidden does not make an engine unusable.
    EXPECT_EQ(
        Dump(findings),
        "Firefox (default-release) | Google |  | built into Firefox: the profile keeps no address for it | \n"
        "Firefox (default-release) | Wikipedia (en) |  | built into Firefox: the profile keeps no address "
        "for it | \n"
        "Firefox (default-release) | Codes-Search | https://codes.example/find?q={xxyyzz}&src=ff |  | \n"
        "Firefox (default-release) | Poster |  | needs a POST request | \n"
        "Firefox (default-release) | Quiet | https://quiet.example/?q={xxyyzz} |  | hidden in Firefox\n"
        "Firefox (default-release) |  |  | has no address for a results page | \n"
        "Firefox (default-release) |  |  | has no address for a results page | \n");
    EXPECT_EQ(ReadFileBytes(file), before);
}

TEST(FirefoxReaderTest, DamagedFilesAreProblemsThatNameThem) {
    std::string good = EncodeMozLz4(SearchJson);
    std::string oversized = good;
    // The eight-byte magic is followed by the decoded size in four bytes, low byte first, so byte
    // 11 is the highest. The expected message is about the bound, not about damage.
    oversized[11] = 0x7f; // announces some 2 GiB
    std::string wrongSize = good;
    // Changes the low byte of the announced size, so the block no longer decodes to the length the
    // header promises.
    wrongSize[8] = char(wrongSize[8] + 1);
    // "mozLz40" is seven bytes here, as the string stops before the zero byte that ends the magic.
    // The file cut in half keeps its header and fails only when its block is decoded.
    const std::pair<std::string, const char*> cases[] = {
        {"", "not a mozlz4 file"},
        {"mozLz40", "not a mozlz4 file"},
        {"PK\3\4 a zip file, not ours", "not a mozlz4 file"},
        {good.substr(0, good.size() / 2), "damaged"},
        {oversized, "more than the"},
        {wrongSize, "damaged"},
        {EncodeMozLz4("{\"engines\": [ {"), "not JSON"},
        {EncodeMozLz4("[1, 2, 3]"), "no engines"},
        {EncodeMozLz4(""), "not JSON"},
    };
    for (const auto& [bytes, problem] : cases) {
        // A new folder for each case, so no file is left over from the one before.
        TTempDir dir;
        std::string file = dir.File("search.json.mozlz4");
        WriteFileAt(file, bytes);
        TImportFindings findings;
        try {
            ReadFirefoxSearchFile(file, "Firefox (x)", findings);
            // Reading without an exception is a failure too, and the loop still goes on to the
            // other cases.
            ADD_FAILURE() << "accepted: " << problem;
        } catch (const EImport& e) {
            EXPECT_NE(std::string(e.what()).find(problem), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
        // The findings are handed in by reference, so a file that fails must not leave engines
        // behind in them.
        EXPECT_TRUE(findings.Engines.empty());
    }
}

TEST(FirefoxReaderTest, AProfileThatCannotBeReadLeavesTheOthers) {
    TTempDir home;
    // Neither profile has an IsRelative line, and both paths are still taken from the folder of
    // profiles.ini.
    WriteFileAt(home.File("profiles.ini"),
                "[Profile0]\nName=broken\nPath=a\n[Profile1]\nName=fine\nPath=b\n");
    WriteFileAt(home.File("a/search.json.mozlz4"), "mozLz40");
    WriteFileAt(home.File("b/search.json.mozlz4"), EncodeMozLz4(SearchJson));
    TImportFindings findings;
    // ReadFirefoxSearchFile throws for a damaged file, but the reader turns that into a problem
    // and goes on with the next profile.
    TFirefoxReader(home.Path()).Read(findings);
    // ASSERT ends the test here if the count is wrong, since the next line indexes the list.
    ASSERT_EQ(findings.Problems.size(), 1u);
    EXPECT_TRUE(findings.Problems[0].starts_with("Firefox (broken): ")) << findings.Problems[0];
    // Of the engines in SearchJson only this one is chosen: Quiet has an address but is hidden,
    // and the others have no usable one.
    EXPECT_EQ(findings.ChosenLines(),
              std::vector<std::string>{"Codes-Search=https://codes.example/find?q={xxyyzz}&src=ff"});
}

} // namespace
} // namespace halvix
