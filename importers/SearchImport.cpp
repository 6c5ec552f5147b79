/*
 * Finds out where settings lie, builds the readers asked for and runs them into one set of
 * findings. Duplicates are marked only after the last reader, since an engine may repeat one from
 * another source. Reader order therefore decides which of two equal engines stays chosen and which
 * gets the note.
 */
#include "importers/SearchImport.h"

#include <cstdlib>
#include <map>

#include "importers/ChromiumReader.h"
#include "importers/FirefoxReader.h"
#include "importers/KdeReader.h"
#include "importers/OpenSearchReader.h"
#include "platform/core/AnsiText.h"

namespace halvix {

namespace {

// An unset variable and an empty one both give an empty string, so either leads to the default.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::vector<std::string> SplitPath(const std::string& list) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Empty parts are dropped: "/a::/b:" gives "/a" and "/b". At the last part the end is the
    // list's size, so the next start lies beyond it and the loop stops.
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) parts.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// "de_DE.UTF-8@euro" is "de_DE".
std::string LanguageOf(std::string locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    // These locales ask for no translation; an empty language makes the KDE reader use the plain
    // name.
    return locale == "C" || locale == "POSIX" ? std::string() : locale;
}

} // namespace

TImportPlaces TImportPlaces::FromEnvironment() {
    TImportPlaces places;
    places.Home = Environment("HOME");
    places.ConfigHome = Environment("XDG_CONFIG_HOME");
    if (places.ConfigHome.empty()) places.ConfigHome = places.Home + "/.config";
    places.DataHome = Environment("XDG_DATA_HOME");
    if (places.DataHome.empty()) places.DataHome = places.Home + "/.local/share";
    places.DataDirs = SplitPath(Environment("XDG_DATA_DIRS"));
    if (places.DataDirs.empty()) places.DataDirs = {"/usr/local/share", "/usr/share"};
    // The first variable that is set decides, even when its language comes out empty: LC_ALL=C
    // hides LANG=de_DE.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (std::string locale = Environment(name); !locale.empty()) {
            places.Language = LanguageOf(locale);
            break;
        }
    return places;
}

TReaderList ImportReaders(std::string_view from, const TImportPlaces& places) {
    TReaderList readers;
    bool all = from.empty();
    if (all || from == "chromium")
        readers.push_back(std::make_unique<TChromiumReader>(ChromiumBrowsers(places.ConfigHome)));
    if (all || from == "firefox")
        readers.push_back(std::make_unique<TFirefoxReader>(places.Home + "/.mozilla/firefox"));
    if (all || from == "kde")
        readers.push_back(std::make_unique<TKdeReader>(KdeShortcutFolders(places), places.Language));
    // No known source matched, so the text is taken as a file path. An empty one cannot get here,
    // as it selects the three above.
    if (readers.empty()) readers.push_back(std::make_unique<TOpenSearchReader>(std::string(from)));
    return readers;
}

TImportFindings FindSearchEngines(const TReaderList& readers, const std::vector<std::string>& searchList) {
    TImportFindings findings;
    for (const auto& reader : readers) reader->Read(findings);
    MarkDuplicates(findings, searchList);
    return findings;
}

void MarkDuplicates(TImportFindings& findings, const std::vector<std::string>& searchList) {
    // With this order the map treats captions that differ only in letter case as one key;
    // addresses are compared exactly.
    struct TCaptionOrder {
        bool operator()(const std::string& a, const std::string& b) const {
            return AnsiCompareText(a, b) < 0;
        }
    };
    // Each caption and address taken so far, with where it was taken from.
    std::map<std::string, std::string, TCaptionOrder> captions;
    std::map<std::string, std::string> addresses;
    for (const std::string& line : searchList) {
        // Splits at the first "=", so an address may hold more of them: "W=/s?q=x" gives "W" and
        // "/s?q=x".
        std::size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        captions.emplace(line.substr(0, eq), "in the search list already");
        addresses.emplace(line.substr(eq + 1), "in the search list already");
    }
    for (TFoundEngine& engine : findings.Engines) {
        // A skipped engine claims neither its caption nor its address, so a usable one after it is
        // not marked.
        if (!engine.Offered()) continue;
        // The caption is checked first, and the note replaces one the reader may have set.
        if (auto caption = captions.find(engine.Caption); caption != captions.end())
            engine.Note = "\"" + caption->first + "\" is " + caption->second;
        else if (auto address = addresses.find(engine.Address); address != addresses.end())
            engine.Note = "its address is " + address->second;
        // A marked engine claims its values too: with "A=x" in the list, "a" at y is marked for
        // its caption, and a later "B" at y for its address. emplace keeps an existing entry, so
        // notes name the first holder.
        captions.emplace(engine.Caption, "offered from " + engine.Source);
        addresses.emplace(engine.Address, "offered from " + engine.Source);
    }
}

} // namespace halvix
