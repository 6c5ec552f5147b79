// The search engines of Chromium-family browsers: every profile that a browser's
// "Local State" lists, each read from its "Web Data" SQLite file. The browser keeps that
// file locked while it runs, so a copy (with its journal or write-ahead log) is opened
// read-only; the columns are taken by name, as the table has grown over the years.
#pragma once

#include <string>
#include <vector>

#include "importers/SearchEngineReader.h"

namespace halvix {

struct TChromiumFamilyBrowser {
    std::string Name;   // "Google Chrome"
    std::string Folder; // its user data folder, holding "Local State" and the profiles
};

// Chromium, Google Chrome (stable, beta, unstable), Brave, Microsoft Edge and Vivaldi,
// under the configuration folder.
std::vector<TChromiumFamilyBrowser> ChromiumBrowsers(const std::string& configHome);

// The largest "Web Data" (with its journal) and "Local State" read.
inline constexpr std::size_t MaxWebDataBytes = 256 * 1024 * 1024;
inline constexpr std::size_t MaxLocalStateBytes = 16 * 1024 * 1024;

class TChromiumReader : public TSearchEngineReader {
public:
    explicit TChromiumReader(std::vector<TChromiumFamilyBrowser> browsers) : FBrowsers(std::move(browsers)) {}
    void Read(TImportFindings& findings) const override;

private:
    std::vector<TChromiumFamilyBrowser> FBrowsers;
};

// The engines of one "Web Data" file, found under Source; raises EImport (or the SQLite
// error) when the file cannot be read or holds no search engines table.
void ReadWebData(const std::string& path, const std::string& source, TImportFindings& findings);

} // namespace halvix
