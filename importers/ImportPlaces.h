// Where the readers look for other programs' settings: the user's folders as the
// environment names them (XDG base directories, the home folder) and the language for
// translated names. Tests and tools give folders of their own.
#pragma once

#include <string>
#include <vector>

namespace halvix {

struct TImportPlaces {
    std::string Home;                  // ~/.mozilla lies here
    std::string ConfigHome;            // $XDG_CONFIG_HOME or ~/.config: the Chromium family
    std::string DataHome;              // $XDG_DATA_HOME or ~/.local/share
    std::vector<std::string> DataDirs; // $XDG_DATA_DIRS or /usr/local/share:/usr/share
    std::string Language;              // "de_DE" from LC_ALL, LC_MESSAGES or LANG; may be empty

    static TImportPlaces FromEnvironment();
};

} // namespace halvix
