// The include rule on a planted tree whose faults are known, on malformed tables, and on
// the project's own sources against docs/layers.txt.
#include "tests/layers/IncludeRules.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

namespace halvix::layers {
namespace {

// A missing file throws here, so a lost table or fixture fails the test instead of passing as
// empty text.
std::string ReadText(const std::string& fileName) {
    std::ifstream in(fileName);
    if (!in) throw std::runtime_error("cannot read " + fileName);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Described(const std::vector<TIncludeViolation>& found) {
    std::vector<std::string> lines;
    for (const auto& violation : found) lines.push_back(violation.Describe());
    return lines;
}

// The path is joined from adjacent literals at compile time, so HALVIX_SOURCE_ROOT must expand to
// a string literal.
const std::string Fixture = HALVIX_SOURCE_ROOT "/tests/layers/fixture";

TEST(IncludeRules, PlantedTreeReportsEachFaultOnceWithFileLineAndRule) {
    const TLayerTable table = TLayerTable::Parse(ReadText(Fixture + "/layers.txt"));
    // Not reported: includes of the own layer or of any layer below (directly or through
    // mid), a file beside the includer, a commented include, the skipped folder and the
    // top-level build folder.
    const std::vector<std::string> expected = {
        "high/deep/Deep.cpp:2: includes \"../High.h\" by a relative path; write it from the source root",
        "high/deep/Deep.cpp:3: includes \"nowhere/Thing.h\" from nowhere, which belongs to no layer",
        "high/inner/Inner.cpp:2: includes \"high/High.h\" of layer high, which layer high/inner may not "
        "include "
        "(it may include itself and low)",
        "low/Low.cpp:2: includes \"high/High.h\" of layer high, which layer low may not include "
        "(it may include itself and nothing else)",
        "stray/Stray.cpp:0: lies in a folder that belongs to no layer",
    };
    // Whole vectors are compared, so the order of the reports counts, and one report too many
    // fails as surely as one too few. The stray file is at fault as a whole and not through an
    // include, hence its line number 0.
    EXPECT_EQ(Described(CheckIncludes(Fixture, table)), expected);
}

TEST(IncludeRules, LayersAreFoundByWholeFolderAndReachedStepByStep) {
    // Each layer names just the one beneath it, so c reaches a in three steps: c to a/b, a/b to
    // ab, ab to a. The names share their first letters, so a lookup by bare text prefix would
    // confuse them.
    const TLayerTable table = TLayerTable::Parse("a:\nab: a\na/b: ab\nc: a/b\n");
    struct Case {
        std::string Folder, Layer;
    };
    // The deepest layer folder holding the path wins: a/b/z lies inside both a and a/b and belongs
    // to a/b. The folder abc merely starts with the letters of ab, so it gets the empty name that
    // stands for no layer.
    for (const Case& c : std::vector<Case>{{"a", "a"},
                                           {"a/x/y", "a"},
                                           {"ab", "ab"},
                                           {"a/b", "a/b"},
                                           {"a/b/z", "a/b"},
                                           {"abc", ""},
                                           {"", ""}})
        EXPECT_EQ(table.LayerOf(c.Folder), c.Layer) << c.Folder;
    EXPECT_TRUE(table.MayInclude("c", "a")); // through a/b and ab
    EXPECT_TRUE(table.MayInclude("a/b", "a/b"));
    EXPECT_FALSE(table.MayInclude("a", "a/b")); // the folder inside is a layer above
    EXPECT_FALSE(table.MayInclude("ab", "c"));
}

TEST(IncludeRules, MalformedTableIsRefusedNamingTheLine) {
    struct Case {
        std::string Text, Error;
    };
    const std::vector<Case> cases = {
        {"a:\nb a\n", "layer table, line 2: expected \"FOLDER: LOWER...\" or \"skip FOLDER\""},
        {"a:\n\n# note\na: \n", "layer table, line 4: the layer a has a line already"},
        {"a: b\n", "layer table, line 1: b has no line of its own"},
        {"a: b\nb: c\nc: a\n", "layer table, line 1: a lies below itself"},
        {"skip\n", "layer table, line 1: \"skip\" takes one folder"},
        {":\n", "layer table, line 1: expected \"FOLDER: LOWER...\" or \"skip FOLDER\""},
    };
    for (const Case& c : cases) {
        try {
            TLayerTable::Parse(c.Text);
            ADD_FAILURE() << "accepted: " << c.Text;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.Error) << c.Text;
        }
    }
}

TEST(IncludeRules, ProjectSourcesKeepToTheLayerTable) {
    const TLayerTable table = TLayerTable::Parse(ReadText(HALVIX_SOURCE_ROOT "/docs/layers.txt"));
    const std::vector<std::string> found = Described(CheckIncludes(HALVIX_SOURCE_ROOT, table));
    std::string report;
    // All violations go into the failure message, so one run shows everything there is to correct.
    for (const std::string& line : found) report += line + "\n";
    EXPECT_TRUE(found.empty()) << "Includes that break docs/layers.txt:\n" << report;
}

} // namespace
} // namespace halvix::layers
