/*
 * Collects engines in the order they are found, refuses more once the bound is reached, and turns
 * those neither skipped nor noted into search-list lines.
 */
#include "importers/FoundEngine.h"

namespace halvix {

bool TImportFindings::Add(TFoundEngine engine) {
    if (Engines.size() >= MaxFoundEngines) {
        Truncated = true;
        return false;
    }
    Engines.push_back(std::move(engine));
    return true;
}

std::vector<std::string> TImportFindings::ChosenLines() const {
    std::vector<std::string> lines;
    for (const TFoundEngine& engine : Engines)
        if (engine.Chosen()) lines.push_back(engine.Line());
    return lines;
}

} // namespace halvix
