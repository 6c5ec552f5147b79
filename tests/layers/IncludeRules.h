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
    static TLayerTable Parse(const std::string& Text);

    // The layer a folder belongs to (the longest listed folder that contains it), or "".
    std::string LayerOf(const std::string& Folder) const;
    // Whether files of layer From may include headers of layer To (itself, or any layer
    // reached through the lower layers, step by step).
    bool MayInclude(const std::string& From, const std::string& To) const;
    // The layers that From may include besides itself, in order.
    const std::set<std::string>& Below(const std::string& From) const;
    bool Skipped(const std::string& Folder) const;

private:
    std::map<std::string, std::set<std::string>> Direct;
    std::map<std::string, std::set<std::string>> Reached;
    std::vector<std::string> SkippedFolders;
};

struct TIncludeViolation {
    std::string File; // from the source root
    int Line = 0;
    std::string Rule; // what the include breaks, in a sentence

    std::string Describe() const { return File + ":" + std::to_string(Line) + ": " + Rule; }
};

// Every .h and .cpp file under Root (leaving out hidden folders, build folders and the
// skipped ones), each `#include "..."` checked against the table; in file and line order.
std::vector<TIncludeViolation> CheckIncludes(const std::string& Root, const TLayerTable& Table);

} // namespace halvix::layers
