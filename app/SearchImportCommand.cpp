#include "app/SearchImportCommand.h"

#include "app/SingleInstance.h"
#include "app/StoredSearchList.h"
#include "importers/SearchImport.h"

namespace halvix {

namespace {

// Each source's engines under its name: "add" for those chosen, "offer" for those the
// window offers unchecked, "skip" with the reason for the others.
void List(const TImportFindings& findings, std::FILE* out) {
    std::string source;
    for (const TFoundEngine& engine : findings.Engines) {
        if (engine.Source != source) {
            source = engine.Source;
            std::fprintf(out, "%s:\n", source.c_str());
        }
        if (engine.Chosen())
            std::fprintf(out, "  add   %s\n", engine.Line().c_str());
        else if (engine.Offered())
            std::fprintf(out, "  offer %s  (not chosen: %s)\n", engine.Line().c_str(), engine.Note.c_str());
        else
            std::fprintf(out, "  skip  %s: %s\n",
                         engine.Caption.empty() ? "(no name)" : engine.Caption.c_str(),
                         engine.Skipped.c_str());
    }
}

void Report(const TImportFindings& findings, std::FILE* err) {
    for (const std::string& problem : findings.Problems) std::fprintf(err, "halvix: %s\n", problem.c_str());
    if (findings.Truncated)
        std::fprintf(err, "halvix: more than %zu search engines were found; only the first %zu are read\n",
                     MaxFoundEngines, MaxFoundEngines);
}

// To the running Halvix, one request per line; else to the stored settings while this
// process holds the instance lock, so that no Halvix starts and stores meanwhile.
std::string Add(const std::vector<std::string>& lines) {
    TSingleInstance instance(DefaultInstanceDirectory());
    if (!instance.Acquire()) {
        for (const std::string& line : lines) instance.Ask({TInstanceAction::AddSearch, {}, line});
        return "sent " + std::to_string(lines.size()) + " searches to the running Halvix";
    }
    int added = AddToStoredSearchList(lines);
    return "added " + std::to_string(added) + " searches to Halvix's settings";
}

} // namespace

int ImportSearches(const std::string& from, bool listOnly, std::FILE* out, std::FILE* err) {
    TImportFindings findings =
        FindSearchEngines(ImportReaders(from, TImportPlaces::FromEnvironment()), StoredSearchList());
    if (listOnly) List(findings, out);
    Report(findings, err);
    if (findings.Engines.empty()) {
        std::fprintf(err, "halvix: no search engines found%s\n", from.empty() ? "" : (" in " + from).c_str());
        return 1;
    }
    if (listOnly) return findings.Problems.empty() ? 0 : 1;
    std::vector<std::string> lines = findings.ChosenLines();
    if (lines.empty()) {
        std::fprintf(err, "halvix: nothing new to add (--list shows what was found)\n");
        return 1;
    }
    std::fprintf(out, "halvix: %s\n", Add(lines).c_str());
    return findings.Problems.empty() ? 0 : 1;
}

} // namespace halvix
