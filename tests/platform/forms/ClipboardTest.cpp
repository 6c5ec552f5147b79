// The clipboard as plain text: reading stops at the first NUL and gives the empty text
// when no text is held; writing empties every format and stores the text with its NUL.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/forms/Clipboard.h"
#include "platform/widgetset/headless/HeadlessScope.h"

namespace halvix {
namespace {

struct TReadCase {
    const char* Name;
    // The clipboard's content before reading, from the name of each format to its bytes.
    std::map<std::string, std::string> Formats;
    std::string Text;
    // Whether a text format is present, not whether it holds characters: a lone NUL reads as the
    // empty text, yet HasText is true.
    bool HasText;
};

class ClipboardRead : public testing::TestWithParam<TReadCase> {};

TEST_P(ClipboardRead, GivesThePlainTextUpToItsFirstNul) {
    THeadlessScope scope;
    scope.WidgetSet.ClipboardFormats = GetParam().Formats;
    EXPECT_EQ(Clipboard().AsText(), GetParam().Text);
    EXPECT_EQ(Clipboard().HasText(), GetParam().HasText);
}

// Texts with a NUL are built with an explicit length, as a string made from a plain literal would
// stop at the first NUL and lose the very byte under test.
INSTANTIATE_TEST_SUITE_P(
    Contents, ClipboardRead,
    testing::Values(TReadCase{"Empty", {}, "", false},
                    TReadCase{"PictureOnly", {{"image/png", "\x89PNG"}}, "", false},
                    TReadCase{"Text", {{"text/plain", std::string("query\0", 6)}}, "query", true},
                    TReadCase{"TextWithoutNul", {{"text/plain", "query"}}, "query", true},
                    TReadCase{"CutAtTheFirstNul", {{"text/plain", std::string("a\0b\0", 4)}}, "a", true},
                    TReadCase{"EmptyText", {{"text/plain", std::string("\0", 1)}}, "", true}),
    [](const testing::TestParamInfo<TReadCase>& testInfo) { return testInfo.param.Name; });

TEST(Clipboard, WritingReplacesEveryFormatWithTheText) {
    THeadlessScope scope;
    scope.WidgetSet.ClipboardFormats = {{"image/png", "\x89PNG"}, {"text/html", "<b>x</b>"}};
    Clipboard().SetAsText("AltaVista");
    // Comparing the whole map shows that the picture and the HTML are gone. The length of 10 is
    // the 9 letters and the closing NUL.
    EXPECT_EQ(scope.WidgetSet.ClipboardFormats,
              (std::map<std::string, std::string>{{"text/plain", std::string("AltaVista\0", 10)}}));
    EXPECT_EQ(Clipboard().AsText(), "AltaVista");
}

TEST(Clipboard, WithoutAWidgetSetTheTextStaysInTheProgram) {
    // 4 + 1 + 3 = 8 characters go in, and reading still stops at the NUL.
    Clipboard().SetAsText(std::string("kept\0cut", 8));
    EXPECT_EQ(Clipboard().AsText(), "kept");
    EXPECT_TRUE(Clipboard().HasText());
}

} // namespace
} // namespace halvix
