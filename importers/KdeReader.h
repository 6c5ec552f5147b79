// KDE's web shortcuts: "searchproviders/*.desktop" in the user's data folder and the
// system's (kf6 before kf5). A user's file hides the system's file of the same name, and
// one marked Hidden=true (deleted by the user) hides it without being listed.
#pragma once

#include <string>
#include <vector>

#include "importers/ImportPlaces.h"
#include "importers/SearchEngineReader.h"

namespace halvix {

// The searchproviders folders in the order they are read, the user's first.
std::vector<std::string> KdeShortcutFolders(const TImportPlaces& places);

class TKdeReader : public TSearchEngineReader {
public:
    // language: "de_DE" picks Name[de_DE], else Name[de], else Name.
    TKdeReader(std::vector<std::string> folders, std::string language)
        : FFolders(std::move(folders)), FLanguage(std::move(language)) {}
    void Read(TImportFindings& findings) const override;

private:
    std::vector<std::string> FFolders;
    std::string FLanguage;
};

} // namespace halvix
