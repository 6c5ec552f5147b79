/*
 * Walks the given folders in order and turns each .desktop file into an engine. File names already
 * met are remembered across folders, so an earlier folder wins over a later one. Each file is
 * parsed as INI text, its main section is mapped to a caption and an address, and the result goes
 * to the findings. A file that fails becomes a problem and the walk goes on, but a full findings
 * list ends it.
 */
#include "importers/KdeReader.h"

#include <dirent.h>

#include <algorithm>
#include <set>

#include "importers/BoundedFile.h"
#include "importers/EngineTemplate.h"
#include "importers/ImportError.h"
#include "importers/IniText.h"
#include "platform/core/AnsiText.h"

namespace halvix {

namespace {

constexpr std::size_t MaxDesktopFileBytes = 64 * 1024;
constexpr char Source[] = "KDE web shortcuts";

// The .desktop files of a folder, sorted by name, at most as many as an import takes.
std::vector<std::string> DesktopFiles(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (dirent* entry = readdir(dir)) {
        std::string_view name = entry->d_name;
        // The suffix has 8 characters; a file named just ".desktop" is left out, as it would leave
        // no name for the caption.
        if (name.ends_with(".desktop") && name.size() > 8) names.emplace_back(name);
        // One name above the bound is let through, so that adding it fails and the findings are
        // marked as truncated.
        if (names.size() > MaxFoundEngines) break;
    }
    closedir(dir);
    // readdir gives no particular order; sorting keeps the result the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// Name[de_DE], else Name[de], else Name.
std::string TranslatedName(const TIniSection& entry, const std::string& language) {
    if (!language.empty()) {
        if (const std::string* name = entry.Find("Name[" + language + "]")) return *name;
        std::size_t cut = language.find('_');
        if (cut != std::string::npos)
            if (const std::string* name = entry.Find("Name[" + language.substr(0, cut) + "]")) return *name;
    }
    return entry.Get("Name");
}

TFoundEngine EngineOf(const TIniSection& entry, const std::string& language, const std::string& fileName) {
    TFoundEngine engine;
    engine.Source = Source;
    std::string name = TranslatedName(entry, language);
    // Without a name the file's own serves: "wiki.desktop" gives "wiki".
    engine.Caption = CleanCaption(name.empty() ? fileName.substr(0, fileName.size() - 8) : name);
    TMappedTemplate mapped = MapTemplate(entry.Get("Query"), TTemplateSyntax::Kde);
    engine.Skipped = mapped.Problem;
    if (!engine.Skipped.empty()) return engine;
    engine.Address = mapped.Address;
    std::string charset = entry.Get("Charset");
    // Another charset does not rule the engine out; the note only keeps it from being chosen by
    // default.
    if (!charset.empty() && !AnsiSameText(charset, "UTF-8") && !AnsiSameText(charset, "UTF8"))
        engine.Note = "the site expects " + charset + "; Halvix sends UTF-8";
    return engine;
}

} // namespace

std::vector<std::string> KdeShortcutFolders(const TImportPlaces& places) {
    std::vector<std::string> folders;
    for (const char* kf : {"/kf6", "/kf5"}) folders.push_back(places.DataHome + kf + "/searchproviders");
    for (const std::string& dir : places.DataDirs)
        for (const char* kf : {"/kf6", "/kf5"}) folders.push_back(dir + kf + "/searchproviders");
    return folders;
}

void TKdeReader::Read(TImportFindings& findings) const {
    std::set<std::string> seen; // a file name found once hides the same name further on
    for (const std::string& folder : FFolders) {
        for (const std::string& fileName : DesktopFiles(folder)) {
            // The name is recorded before the file is read, so a hidden or damaged file also hides
            // its namesakes in later folders.
            if (!seen.insert(fileName).second) continue;
            std::string path = folder + "/" + fileName;
            try {
                const TIniSection* entry = nullptr;
                std::vector<TIniSection> sections = ParseIni(ReadBoundedFile(path, MaxDesktopFileBytes));
                // The pointer refers into the sections vector, which must stay unchanged while it
                // is used.
                for (const TIniSection& section : sections)
                    if (section.Name == "Desktop Entry") entry = &section;
                if (!entry) throw EImport("'" + path + "' has no [Desktop Entry]");
                if (entry->Get("Hidden") == "true") continue;
                if (!findings.Add(EngineOf(*entry, FLanguage, fileName))) return;
            } catch (const std::exception& e) {
                findings.Problems.push_back(std::string(Source) + ": " + e.what());
            }
        }
    }
}

} // namespace halvix
