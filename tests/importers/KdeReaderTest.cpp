// KDE web shortcuts: the user's files hide the system's, deleted ones hide without being
// listed, names are taken in the user's language, and the placeholders map.
#include <gtest/gtest.h>

#include "ImportTestFiles.h"
#include "importers/KdeReader.h"
#include "tests/support/core/TempDir.h"

namespace halvix {
namespace {

using testsupport::TTempDir;
using testsupport::WriteFileAt;

TEST(KdeReaderTest, UserFilesHideSystemFilesOfTheSameName) {
    TTempDir root;
    TImportPlaces places;
    places.DataHome = root.File("home-data");
    places.DataDirs = {root.File("usr/share")};
    std::string user6 = places.DataHome + "/kf6/searchproviders/";
    std::string user5 = places.DataHome + "/kf5/searchproviders/";
    std::string system6 = root.File("usr/share/kf6/searchproviders/");
    // The C++ literal puts two backslashes into the file, the desktop format's escape for one. The
    // other files hold a single backslash, and both spellings must give the same placeholder.
    WriteFileAt(system6 + "google.desktop",
                "[Desktop Entry]\nName=Google\nName[de]=Google (de)\n"
                "Query=https://www.google.com/search?q=\\\\{@}&ie=UTF-8\nKeys=gg,google\n");
    WriteFileAt(system6 + "ddg.desktop",
                "[Desktop Entry]\nName=DuckDuckGo\nQuery=https://duckduckgo.com/?q=\\{@}\n");
    WriteFileAt(system6 + "words.desktop",
                "[Desktop Entry]\nName=Words\nQuery=https://w.example/\\{1}+\\{2}\n");
    WriteFileAt(system6 + "latin.desktop",
                "[Desktop Entry]\nName=Latin\nQuery=https://l.example/?q=\\{@}\nCharset=ISO-8859-1\n");
    // A user file in the kf5 folder hides a system file in the kf6 one: the file name alone
    // decides. Being marked Hidden, it leaves no entry for DuckDuckGo at all.
    WriteFileAt(user5 + "ddg.desktop", "[Desktop Entry]\nHidden=true\n");
    WriteFileAt(
        user6 + "google.desktop",
        "# mine\n[Desktop Entry]\nName=My Google\nQuery=https://www.google.com/search?q=\\{@}&hl=en\n");
    WriteFileAt(user6 + "man.desktop",
                "[Desktop Entry]\nName=Man = pages\nQuery=https://man.example/\\{0}\n");
    // Without the .desktop ending a file is passed over and is not a problem; broken.desktop below
    // is one.
    WriteFileAt(user6 + "notes.txt", "not a shortcut");
    WriteFileAt(user6 + "broken.desktop", "Name=No section\n");

    TImportFindings findings;
    // The user's google.desktop replaces the system's as a whole. Its name wins although only the
    // system's file has a Name[de].
    TKdeReader(KdeShortcutFolders(places), "de_DE").Read(findings);
    std::string dump;
    for (const TFoundEngine& e : findings.Engines)
        dump += e.Caption + " | " + e.Address + " | " + e.Skipped + " | " + e.Note + "\n";
    // User files come before system files, and within a folder they follow the file name: google,
    // man, then latin, words.
    EXPECT_EQ(dump,
              "My Google | https://www.google.com/search?q={xxyyzz}&hl=en |  | \n"
              "Man - pages | https://man.example/xxyyzz |  | \n"
              "Latin | https://l.example/?q={xxyyzz} |  | the site expects ISO-8859-1; Halvix sends UTF-8\n"
              "Words |  | needs \\{1}, which Halvix cannot fill | \n");
    ASSERT_EQ(findings.Problems.size(), 1u);
    EXPECT_NE(findings.Problems[0].find("broken.desktop' has no [Desktop Entry]"), std::string::npos);

    // Without the user's files the system's own, in the user's language.
    TImportFindings system;
    // Now nothing hides ddg.desktop, so it takes index 0 and Google moves to 1. The locale de_DE
    // finds the name given for plain "de".
    TKdeReader({system6}, "de_DE").Read(system);
    EXPECT_EQ(system.Engines.at(1).Caption, "Google (de)");
    EXPECT_EQ(system.Engines.at(1).Address, "https://www.google.com/search?q={xxyyzz}&ie=UTF-8");
}

} // namespace
} // namespace halvix
