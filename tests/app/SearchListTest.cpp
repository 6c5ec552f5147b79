// The text routines of the search list: replacement of the placeholder, captions and
// templates of lines, and the clipboard history's rules.
#include <gtest/gtest.h>

#include "app/SearchList.h"
#include "platform/core/StringList.h"

namespace halvix {
namespace {

TEST(ReplaceAllOccurrences, ReplacesEveryOccurrence) {
    struct TCase {
        const char* Text;
        const char* Old;
        const char* New;
        const char* Result;
    } cases[] = {
        {"q=xxyyzz", "xxyyzz", "cats", "q=cats"},
        {"a=xxyyzz&b=xxyyzz", "xxyyzz", "1", "a=1&b=1"},
        {"q=XXYYZZ", "xxyyzz", "cats", "q=XXYYZZ"}, // case matters
        {"no placeholder", "xxyyzz", "cats", "no placeholder"},
        {"q=xxyyzz", "xxyyzz", "", "q="},
        {"abc", "", "x", "abc"},                  // an empty Old changes nothing
        {"xxyyzzzz", "xxyyzz", "xxyy", "xxyyzz"}, // an occurrence formed with the inserted text stays
        {"xxyxxyyzz", "xxyyzz", "yzzyzzxxyxxy", "xxyyzzyzzxxyxxy"}, // so does one formed with the text before
        {"q=xxyyzz", "xxyyzz", "a xxyyzz b", "q=a xxyyzz b"},       // New holds Old: each filled once
        {"xxyyzz/xxyyzz", "xxyyzz", "xxyyzzxxyyzz", "xxyyzzxxyyzz/xxyyzzxxyyzz"},
        {"aaa", "a", "aa", "aaaaaa"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ReplaceAllOccurrences(c.Text, c.Old, c.New), c.Result)
            << c.Text << " / " << c.Old << " / " << c.New;
}

TEST(SearchAddress, FillsBothPlaceholdersInOnePass) {
    struct TCase {
        const char* Template;
        const char* Query;
        const char* Address;
    } cases[] = {
        {"q=xxyyzz", "C# tips & more", "q=C# tips & more"},
        {"q={xxyyzz}", "C# tips & more", "q=C%23%20tips%20%26%20more"},
        {"q={xxyyzz}&raw=xxyyzz", "a b", "q=a%20b&raw=a b"},
        {"q={xxyyzz}", "\xc3\x84rger", "q=%C3%84rger"},
        {"q={xxyyzz}", "A-Z_a.z~0", "q=A-Z_a.z~0"},
        {"q={{xxyyzz}}", "x", "q={x}"},
        {"q={xxyyzz", "x y", "q={x y"}, // no closing brace: the raw one
        {"q={XXYYZZ}", "x", "q={XXYYZZ}"},
        {"a=xxyyzz&b={xxyyzz}", "xxyyzz {xxyyzz}", "a=xxyyzz {xxyyzz}&b=xxyyzz%20%7Bxxyyzz%7D"},
        {"{xxyxxyyzz}", "yzz}", "{xxyyzz}}"}, // query and template never merge
        {"", "x", ""},
    };
    for (const TCase& c : cases) EXPECT_EQ(SearchAddress(c.Template, c.Query), c.Address) << c.Template;
}

TEST(SearchList, CaptionAndTemplateOfLines) {
    struct TCase {
        const char* Line;
        const char* Caption;
    } cases[] = {
        {"AltaVista=http://a/?q=xxyyzz", "AltaVista"},
        {"no equals sign", ""},
        {"=http://a/", ""},
        {"Two=a=b", "Two"},
        {"", ""},
    };
    for (const TCase& c : cases) EXPECT_EQ(SearchCaption(c.Line), c.Caption) << c.Line;

    TStringList lines;
    lines.SetText("=ignored\nTwo=a=b\nbeta=first\nBETA=second\nÄrger=umlaut");
    EXPECT_EQ(FindSearchTemplate(lines, "Two"), "a=b");
    EXPECT_EQ(FindSearchTemplate(lines, "Beta"), "first");
    EXPECT_EQ(FindSearchTemplate(lines, "BETA"), "first");
    EXPECT_EQ(FindSearchTemplate(lines, "ärger"), "umlaut");
    EXPECT_EQ(FindSearchTemplate(lines, "missing"), "");
    EXPECT_EQ(FindSearchTemplate(lines, ""), "");
}

std::string HistoryAfter(const std::string& before, const std::string& text) {
    TStringList history;
    history.SetText(before);
    AddToClipboardHistory(history, text);
    return history.Text();
}

std::string Numbered(int from, int to) {
    std::string out;
    for (int i = from; i <= to; ++i) out += "t" + std::to_string(i) + "\r\n";
    return out;
}

TEST(SearchList, AddedLinesSkipKnownCaptionsAndAddresses) {
    TStringList lines;
    lines.SetText("AltaVista=http://av/?q=xxyyzz\nno caption line\nWeb=https://w/?q={xxyyzz}");
    int added = AddSearchLines(lines, {"altavista=https://other/?q={xxyyzz}", // caption known, any case
                                       "Other Web=https://w/?q={xxyyzz}",     // address known
                                       "New=https://n/?q={xxyyzz}",
                                       "NEW=https://n2/?q={xxyyzz}", // known once the line before is in
                                       "=https://nameless/", "no equals sign"});
    EXPECT_EQ(added, 1);
    EXPECT_EQ(lines.Text(),
              "AltaVista=http://av/?q=xxyyzz\r\nno caption line\r\nWeb=https://w/?q={xxyyzz}\r\n"
              "New=https://n/?q={xxyyzz}\r\n");
}

TEST(SearchList, ClipboardHistoryRules) {
    EXPECT_EQ(HistoryAfter("", "cats"), "cats\r\n");
    EXPECT_EQ(HistoryAfter("", ""), "\r\n");
    EXPECT_EQ(HistoryAfter("dogs\r\nCATS\r\nbirds\r\n", "cats"), "cats\r\ndogs\r\nbirds\r\n");
    // Only the first duplicate below the top goes.
    EXPECT_EQ(HistoryAfter("CATS\r\ncats\r\n", "Cats"), "Cats\r\ncats\r\n");
    // Fifteen and a new text keep fifteen; the oldest goes.
    EXPECT_EQ(HistoryAfter(Numbered(1, 15), "new"), "new\r\n" + Numbered(1, 14));
    // Twenty restored: one in, one out.
    EXPECT_EQ(HistoryAfter(Numbered(1, 20), "new"), "new\r\n" + Numbered(1, 19));
    // A duplicate in a full history: it goes and nothing else does.
    EXPECT_EQ(HistoryAfter(Numbered(1, 15), "T3"), "T3\r\n" + Numbered(1, 2) + Numbered(4, 15));
}

} // namespace
} // namespace halvix
