/*
 * Checks the quoted includes of a source tree against a table of layers. TLayerTable::Parse reads
 * the direct lower layers of each layer and works out once what each can reach, so that later
 * questions are plain lookups. CheckIncludes gathers and sorts the files, CheckFile finds the
 * layer of each and hands its includes to Judge, which answers with a sentence or an empty string.
 * A bad table or a missing root throws, while a broken rule is collected, so one run reports them
 * all.
 */
#include "tests/layers/IncludeRules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace halvix::layers {

namespace {

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Takes off trailing slashes, so that "core/" and "core" are the same key in the table.
std::string Trimmed(const std::string& folder) {
    std::string trimmed = folder;
    while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
    return trimmed;
}

// Whether Folder is Outer or lies under it, by whole path components.
bool Within(const std::string& folder, const std::string& outer) {
    // The slash test keeps "src/corex" out of "src/core", and the size test before it keeps the
    // index in range.
    return folder == outer || (folder.size() > outer.size() && folder.compare(0, outer.size(), outer) == 0 &&
                               folder[outer.size()] == '/');
}

// Without a slash the result is "", which Judge reads as a header beside its includer and
// CheckFile as a file in the root itself.
std::string ParentFolder(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

} // namespace

// Lower layers are checked only after the last line is read, so a layer may be named before its
// own line comes.
TLayerTable TLayerTable::Parse(const std::string& text) {
    TLayerTable table;
    std::istringstream in(text);
    std::map<std::string, int> lineOf;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Without a "#" find gives npos, and substr then keeps the whole line.
        line = line.substr(0, line.find('#'));
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        // Throws, so nothing after a call to it runs for a malformed line.
        const auto fail = [&](const std::string& why) {
            throw std::runtime_error("layer table, line " + std::to_string(number) + ": " + why);
        };
        if (words[0] == "skip") {
            if (words.size() != 2) fail("\"skip\" takes one folder");
            table.FSkippedFolders.push_back(Trimmed(words[1]));
            continue;
        }
        if (words[0].back() != ':' || words[0].size() < 2)
            fail("expected \"FOLDER: LOWER...\" or \"skip FOLDER\"");
        const std::string layer = Trimmed(words[0].substr(0, words[0].size() - 1));
        // Must come before the [] below, which creates the entry. A layer with nothing after its
        // colon gets an entry too and so counts as listed.
        if (table.FDirect.count(layer)) fail("the layer " + layer + " has a line already");
        // Kept for the errors that can be found only after the loop, when the line itself is gone.
        lineOf[layer] = number;
        auto& lower = table.FDirect[layer];
        for (std::size_t i = 1; i < words.size(); ++i) lower.insert(Trimmed(words[i]));
    }
    for (const auto& [layer, lower] : table.FDirect)
        for (const std::string& below : lower)
            if (!table.FDirect.count(below))
                throw std::runtime_error("layer table, line " + std::to_string(lineOf[layer]) + ": " + below +
                                         " has no line of its own");
    // What each layer reaches through its lower layers; a layer that reaches itself is a cycle.
    for (const auto& [layer, lower] : table.FDirect) {
        std::set<std::string>& reached = table.FReached[layer];
        // A walk with a list of layers still to visit. From "a: b" and "b: c" it starts with b,
        // then adds c, and a reaches both.
        std::vector<std::string> open(lower.begin(), lower.end());
        while (!open.empty()) {
            const std::string next = open.back();
            open.pop_back();
            // A layer seen before is not opened again; without this a cycle would never end.
            if (!reached.insert(next).second) continue;
            const auto& further = table.FDirect[next];
            open.insert(open.end(), further.begin(), further.end());
        }
        // The walk does not enter the starting layer itself, so finding it means a lower layer led
        // back: "a: b" with "b: a" gives a the set {a, b}.
        if (reached.count(layer))
            throw std::runtime_error("layer table, line " + std::to_string(lineOf[layer]) + ": " + layer +
                                     " lies below itself");
    }
    return table;
}

// The longest match wins: with layers "src" and "src/core", the folder "src/core/io" belongs to
// "src/core".
std::string TLayerTable::LayerOf(const std::string& folder) const {
    std::string best;
    for (const auto& [layer, lower] : FDirect)
        if (Within(folder, layer) && layer.size() > best.size()) best = layer;
    return best;
}

bool TLayerTable::MayInclude(const std::string& from, const std::string& to) const {
    if (from == to) return true;
    const auto found = FReached.find(from);
    return found != FReached.end() && found->second.count(to) > 0;
}

// Returns a reference into the table, valid as long as the table lives. The static empty set gives
// an unknown layer something lasting to refer to.
const std::set<std::string>& TLayerTable::Below(const std::string& from) const {
    static const std::set<std::string> none;
    const auto found = FReached.find(from);
    return found == FReached.end() ? none : found->second;
}

bool TLayerTable::Skipped(const std::string& folder) const {
    return std::any_of(FSkippedFolders.begin(), FSkippedFolders.end(),
                       [&](const std::string& skipped) { return Within(folder, skipped); });
}

namespace {

std::string Listed(const std::set<std::string>& layers) {
    if (layers.empty()) return "nothing else";
    std::string list;
    for (const std::string& layer : layers) list += (list.empty() ? "" : ", ") + layer;
    return list;
}

// What is wrong with one include of a file of layer From, or "" when nothing is.
std::string Judge(const TLayerTable& table, const std::string& from, const std::string& included) {
    // This comes first because such a path is refused even when it leads to an allowed layer.
    // rfind with position 0 tests only the start of the text.
    if (included.rfind("./", 0) == 0 || included.rfind("../", 0) == 0)
        return "includes \"" + included + "\" by a relative path; write it from the source root";
    const std::string folder = ParentFolder(included);
    if (folder.empty()) return ""; // a file beside the includer, or one generated for it
    const std::string to = table.LayerOf(folder);
    if (to.empty()) return "includes \"" + included + "\" from " + folder + ", which belongs to no layer";
    if (table.MayInclude(from, to)) return "";
    return "includes \"" + included + "\" of layer " + to + ", which layer " + from +
           " may not include (it may include itself and " + Listed(table.Below(from)) + ")";
}

void CheckFile(const std::filesystem::path& path, const std::string& relative, const TLayerTable& table,
               std::vector<TIncludeViolation>& found) {
    const std::string from = table.LayerOf(ParentFolder(relative));
    if (from.empty()) {
        found.push_back({relative, 0, "lies in a folder that belongs to no layer"});
        return;
    }
    // Static, so it is compiled once and not for each file. It takes only the quoted form at the
    // start of a line; includes in angle brackets are not judged.
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::ifstream in(path);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::smatch match;
        // The regular expression is slow without optimisation; most lines are no include.
        if (line.find("include") == std::string::npos || !std::regex_search(line, match, include)) continue;
        const std::string rule = Judge(table, from, match[1].str());
        if (!rule.empty()) found.push_back({relative, number, rule});
    }
}

bool BuildFolder(const std::string& name) { return name.rfind("build", 0) == 0 || name.rfind(".", 0) == 0; }

} // namespace

std::vector<TIncludeViolation> CheckIncludes(const std::string& root, const TLayerTable& table) {
    namespace fs = std::filesystem;
    if (!fs::is_directory(root)) throw std::runtime_error("no source tree at " + root);
    std::vector<TIncludeViolation> found;
    std::vector<std::pair<std::string, fs::path>> files;
    for (auto entry = fs::recursive_directory_iterator(root); entry != fs::recursive_directory_iterator();
         ++entry) {
        const std::string relative = fs::relative(entry->path(), root).generic_string();
        if (entry->is_directory()) {
            // Depth 0 is the root's own content, so a folder named "build" further down is still
            // walked. Folders starting with a dot are left out at every depth.
            const bool topLevelBuild = entry.depth() == 0 && BuildFolder(entry->path().filename().string());
            if (topLevelBuild || entry->path().filename().string().rfind(".", 0) == 0 ||
                table.Skipped(relative))
                entry.disable_recursion_pending();
            continue;
        }
        const std::string extension = entry->path().extension().string();
        if (entry->is_regular_file() && (extension == ".h" || extension == ".cpp"))
            files.emplace_back(relative, entry->path());
    }
    // The order of a directory walk is unspecified. Sorting by relative path, with each file read
    // from top to bottom, makes the report the same on every run.
    std::sort(files.begin(), files.end());
    for (const auto& [relative, path] : files) CheckFile(path, relative, table, found);
    return found;
}

} // namespace halvix::layers
