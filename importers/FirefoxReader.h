// The search engines of Firefox profiles: the profiles that profiles.ini and installs.ini
// name, each with its "search.json.mozlz4". Engines built into Firefox keep no address
// there and are listed as skipped.
#pragma once

#include <string>

#include "importers/SearchEngineReader.h"

namespace halvix {

class TFirefoxReader : public TSearchEngineReader {
public:
    // folder: the one holding profiles.ini (~/.mozilla/firefox).
    explicit TFirefoxReader(std::string folder) : FFolder(std::move(folder)) {}
    void Read(TImportFindings& findings) const override;

private:
    std::string FFolder;
};

// The engines of one "search.json.mozlz4", found under Source; raises EImport when it
// cannot be read.
void ReadFirefoxSearchFile(const std::string& path, const std::string& source, TImportFindings& findings);
// The same for the JSON inside it.
void ReadFirefoxSearchJson(const std::string& text, const std::string& source, TImportFindings& findings);

} // namespace halvix
