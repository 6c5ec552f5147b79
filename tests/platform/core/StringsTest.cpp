// String-list semantics: lines, name=value lookups, whole text, files, change notification.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/core/StringList.h"
#include "tests/support/core/TempDir.h"

namespace halvix {
namespace {

// The lines of a list joined by "|", to compare with a table.
std::string Joined(const TStrings& s) {
    // An empty list and a list of one empty line both give "" here, so a caller that must tell
    // them apart compares Count() as well.
    std::string result;
    for (int i = 0; i < s.Count(); ++i) result += (i ? "|" : "") + s.Get(i);
    return result;
}

// A break ends a line rather than standing between two. "a\r\n" is therefore one line, and
// "a\r\n\r\n" is two, the second of them empty.
TEST(Strings, SettingTextSplitsAtEveryKindOfLineBreak) {
    struct Case {
        std::string Text;
        const char* Lines;
        int Count;
    };
    const Case cases[] = {
        {"", "", 0},
        {"a", "a", 1},
        {"a\r\n", "a", 1},
        {"a\r\nb\r\n", "a|b", 2},
        {"a\nb\rc\r\nd", "a|b|c|d", 4},
        {"\r\n", "", 1},
        {"a\r\n\r\n", "a|", 2},
        {"a\n\rb", "a||b", 3}, // LF CR is two breaks, not one
        {"a\r\r\nb", "a||b", 3},
    };
    for (const Case& c : cases) {
        TStringList s;
        s.SetText(c.Text);
        // The count is what separates "" (no lines) from "\r\n" (one empty line), since Joined
        // returns "" for both.
        EXPECT_EQ(s.Count(), c.Count) << c.Text;
        EXPECT_EQ(Joined(s), c.Lines) << c.Text;
    }
    TStringList withNul;
    // The length is passed because a string built from the bare literal would end at the NUL and
    // hold only "a".
    withNul.SetText(std::string("a\0b", 3));
    EXPECT_EQ(withNul.Get(0), std::string("a\0b", 3)); // only files end at NUL
}

// The last line gets its CR LF too, so an empty line still shows as a break of its own, while a
// list without lines gives no text at all.
TEST(Strings, TextEndsEveryLineWithCrLf) {
    TStringList s;
    EXPECT_EQ(s.Text(), "");
    s.Add("a=1");
    s.Add("");
    s.Add("b");
    EXPECT_EQ(s.Text(), "a=1\r\n\r\nb\r\n");
}

TEST(Strings, NamesAndValues) {
    TStringList s;
    // The lines have the indexes 0 to 5. A line divides at its first "=", so "Top==3" has the name
    // "Top" and the value "=3".
    s.SetText("Left=1\nnoequals\n=empty name\nleft=2\nTop==3\nWidth=");
    struct Case {
        const char* Name;
        const char* Value;
        // The index separates a name with an empty value ("Width=", 5) from a name that is not
        // there ("Height", -1), as Values returns "" for both.
        int Index;
    };
    const Case cases[] = {
        {"LEFT", "1", 0},     {"Top", "=3", 4}, {"", "empty name", 2},
        {"noequals", "", -1}, {"Width", "", 5}, {"Height", "", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s.Values(c.Name), c.Value) << c.Name;
        EXPECT_EQ(s.IndexOfName(c.Name), c.Index) << c.Name;
    }
    EXPECT_EQ(s.Names(1), "");
    EXPECT_EQ(s.Names(4), "Top");
    EXPECT_EQ(s.ValueFromIndex(4), "=3");
    EXPECT_EQ(s.ValueFromIndex(1), "");
    // IndexOf compares whole lines, again without regard to case, so it finds the line that
    // IndexOfName cannot.
    EXPECT_EQ(s.IndexOf("NOEQUALS"), 1);
}

TEST(Strings, SettingValuesReplacesAppendsOrRemoves) {
    struct Case {
        const char* Name;
        const char* Value;
        const char* After;
    };
    const Case cases[] = {
        {"left", "5", "left=5|x|Left=2"}, // first match replaced, its name as given
        {"Top", "3", "Left=1|x|Left=2|Top=3"},
        {"LEFT", "", "x|Left=2"},       // empty value removes the first match only
        {"Top", "", "Left=1|x|Left=2"}, // nothing to remove
        {"x", "", "Left=1|x|Left=2"},   // a line without "=" has no name
    };
    for (const Case& c : cases) {
        TStringList s;
        // Each case starts from the same three lines, with the name present twice to show that the
        // second "Left" is left alone.
        s.SetText("Left=1\nx\nLeft=2");
        s.SetValues(c.Name, c.Value);
        EXPECT_EQ(Joined(s), c.After) << c.Name << "=" << c.Value;
    }
}

TEST(Strings, EditingAndBounds) {
    TStringList s;
    s.Add("b");
    s.Insert(0, "a");
    s.Insert(2, "c");
    s.SetStrings(1, "B");
    EXPECT_EQ(Joined(s), "a|B|c");
    s.Delete(0);
    EXPECT_EQ(Joined(s), "B|c");
    // Two lines are left, so -1 and 2 are the nearest indexes outside the range.
    for (int bad : {-1, 2}) {
        EXPECT_THROW(s.Get(bad), EListError);
        EXPECT_THROW(s.Delete(bad), EListError);
    }
    EXPECT_THROW(s.Insert(3, "x"), EListError);
    try {
        s.Get(7);
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (7)");
    }
    s.Clear();
    EXPECT_EQ(s.Count(), 0);
}

TEST(Strings, AssignCopiesLinesAndRejectsOtherClasses) {
    TStringList a, b;
    a.SetText("x\ny");
    b.SetText("old");
    b.Assign(&a);
    EXPECT_TRUE(b.Equals(a));
    // A line added to the source afterwards must not appear in the copy.
    a.Add("z");
    EXPECT_EQ(b.Count(), 2);
    // A plain TPersistent has no lines to copy. It is refused as null is, and the target keeps
    // what it had.
    TPersistent other;
    EXPECT_THROW(b.Assign(&other), EConvertError);
    EXPECT_THROW(b.Assign(nullptr), EConvertError);
    EXPECT_EQ(Joined(b), "x|y");
}

// OnChanging and OnChange come in pairs, one pair for each call that changes the list, however
// many lines the call touches.
TEST(StringList, ReportsEachChangeOnceAndBatchesUpdates) {
    TStringList s;
    int changing = 0, changed = 0;
    s.OnChanging = [&](TObject* sender) {
        EXPECT_EQ(sender, &s);
        ++changing;
    };
    s.OnChange = [&](TObject*) { ++changed; };
    s.Add("a");
    s.SetStrings(0, "b");
    s.Delete(0);
    s.Clear(); // already empty: no change
    EXPECT_EQ(changed, 3);
    // Four new lines in place of none count as one change, from 3 to 4.
    s.SetText("1\n2\n3\n4");
    EXPECT_EQ(changed, 4);
    TStringList source;
    source.SetText("p\nq");
    s.Assign(&source);
    EXPECT_EQ(changed, 5);
    // No line is named "k", so this appends "k=v", and that is also a single change.
    s.SetValues("k", "v");
    EXPECT_EQ(changed, 6);
    EXPECT_EQ(changing, changed);
}

class StringsFile : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return FDir.File(name); }
    testsupport::TTempDir FDir;
};

TEST_F(StringsFile, SaveWritesCrLfLinesAndLoadStopsAtNul) {
    TStringList s;
    s.SetText("a=1^N^K\nb");
    s.SaveToFile(Path("v.txt"));
    std::ifstream in(Path("v.txt"), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "a=1^N^K\r\nb\r\n");

    // The seven characters include the NUL and the "z\nw" after it, which loading must drop. The
    // unnamed stream is closed at the end of this statement, before the file is read.
    std::ofstream(Path("nul.txt"), std::ios::binary) << std::string("x\ny\0z\nw", 7);
    TStringList loaded;
    loaded.Add("previous");
    loaded.LoadFromFile(Path("nul.txt"));
    EXPECT_EQ(Joined(loaded), "x|y");
    loaded.LoadFromFile(Path("v.txt"));
    EXPECT_TRUE(loaded.Equals(s));
}

TEST_F(StringsFile, FailuresNameTheFileAndKeepTheLines) {
    TStringList s;
    s.Add("kept");
    std::string missing = Path("missing.txt");
    try {
        s.LoadFromFile(missing);
        FAIL();
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file " + missing);
    }
    // A load that cannot open its file must fail before it touches the lines.
    EXPECT_EQ(Joined(s), "kept");
    std::string bad = Path("no/such/dir.txt");
    try {
        s.SaveToFile(bad);
        FAIL();
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(), "Cannot create file " + bad);
    }
}

TEST_F(StringsFile, SaveReplacesTheFileWholeAndLeavesNoTemporary) {
    TStringList s;
    s.SetText("new");
    // The old content is longer than the new, so any part of it that survived would show up in the
    // lines loaded back.
    std::ofstream(Path("f.txt")) << "old content that is longer\r\n";
    s.SaveToFile(Path("f.txt"));
    TStringList back;
    back.LoadFromFile(Path("f.txt"));
    EXPECT_EQ(Joined(back), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FDir.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace
} // namespace halvix
