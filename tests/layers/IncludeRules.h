// The include rule: each folder of the source tree belongs to a layer, and a file may
// include headers of its own layer and of the layers below it, as the layer table says.
// TLayerTable reads that table; CheckIncludes walks a source tree and reports every
// `#include "..."` that breaks it, naming the file, the line and the rule.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace halvix::layers {

class TLayerTable {
public:
    // Reads the table's text: "FOLDER: LOWER..." lines, "skip FOLDER" lines, "#" comments.
    // A malformed line, a layer named twice or a lower layer without a line of its own is
    // an error naming the line.
    static TLayerTable Parse(const std::string& text);

    // The layer a folder belongs to (the longest listed folder that contains it), or "".
    std::string LayerOf(const std::string& folder) const;
    // Whether files of layer from may include headers of layer to (itself, or any layer
    // reached through the lower layers, step by step).
    bool MayInclude(const std::string& from, const std::string& to) const;
    // The layers that from may include besides itself, in order.
    const std::set<std::string>& Below(const std::string& from) const;
    bool Skipped(const std::string& folder) const;

private:
    std::map<std::string, std::set<std::string>> FDirect;
    std::map<std::string, std::set<std::string>> FReached;
    std::vector<std::string> FSkippedFolders;
};

struct TIncludeViolation {
    std::string File; // from the source root
    int Line = 0;
    std::string Rule; // what the include breaks, in a sentence

    std::string Describe() const { return File + ":" + std::to_string(Line) + ": " + Rule; }
};

// Every .h and .cpp file under root (leaving out hidden folders, build folders and the
// skipped ones), each `#include "..."` checked against the table; in file and line order.
std::vector<TIncludeViolation> CheckIncludes(const std::string& root, const TLayerTable& table);

} // namespace halvix::layers
