// What an import finds: each search engine with its source, its caption and its address in
// Halvix's form (caption "=" address is a line of the search list), or why it cannot be
// taken; and the sources that could not be read. The count is bounded: a huge table is
// cut and said to be.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace halvix {

struct TFoundEngine {
    std::string Source;  // where it was found, for the user: "Chromium (Default)"
    std::string Caption; // holds no "=" and no line break
    std::string Address; // Halvix's template; empty when skipped
    std::string Skipped; // why it cannot be taken; empty when it can
    std::string Note;    // why it is offered but not chosen by default; empty when chosen

    bool Offered() const { return Skipped.empty(); }
    bool Chosen() const { return Skipped.empty() && Note.empty(); }
    std::string Line() const { return Caption + "=" + Address; }
};

// The most engines one import takes from all its sources together.
inline constexpr std::size_t MaxFoundEngines = 10000;

struct TImportFindings {
    std::vector<TFoundEngine> Engines;
    std::vector<std::string> Problems; // "<source>: <what is wrong>"
    bool Truncated = false;            // more engines than MaxFoundEngines were there

    // Adds the engine; false (and Truncated) once the bound is reached.
    bool Add(TFoundEngine engine);
    // The lines of the engines chosen by default, in order.
    std::vector<std::string> ChosenLines() const;
};

} // namespace halvix
