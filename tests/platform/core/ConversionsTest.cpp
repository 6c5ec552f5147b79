// Number and text conversions: the integer parser, the float format and parser, case folding.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "platform/core/Conversions.h"
#include "platform/core/Exception.h"
#include "platform/core/TextCompare.h"

namespace halvix {
namespace {

// Checks number parsing and formatting, ASCII case folding and identifier rules, mostly through
// tables of input and expected result. Each table is walked by one loop that calls the Try form,
// which reports failure by its return value; the forms that throw are checked apart for their
// exception. The locale test changes state of the whole process and puts it back at its end.
TEST(Conversions, IntegerParser) {
    struct Case {
        const char* Text;
        bool Ok;
        int32_t Value;
    };
    const Case cases[] = {
        {"0", true, 0},
        {"291", true, 291},
        {"  -12", true, -12},
        {"+7", true, 7},
        {"007", true, 7},
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"$FF", true, 255},
        {"  $ff", true, 255},
        {"$7FFFFFFF", true, INT32_MAX},
        {"$FFFFFFFF", true, -1},
        {"$80000000", true, INT32_MIN},
        {"$000000001", false, 0},
        {"$", false, 0},
        {"-$1", false, 0},
        {"$1G", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"12 ", false, 0},
        {"1a", false, 0},
        {"\t5", false, 0},
        {"-", false, 0},
        {"+", false, 0},
        {"1.0", false, 0},
        {"- 1", false, 0},
    };
    for (const Case& c : cases) {
        // The start value appears in no row, so a parser that reports success without storing a
        // result is caught. After a failure the value is not checked.
        int32_t value = 12345;
        EXPECT_EQ(TryStrToInt(c.Text, value), c.Ok) << '"' << c.Text << '"';
        if (c.Ok) {
            EXPECT_EQ(value, c.Value) << c.Text;
        }
    }
}

TEST(Conversions, StrToIntNamesTheText) {
    EXPECT_EQ(StrToInt(" 42"), 42);
    try {
        StrToInt("4x2");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'4x2' is not a valid integer value");
    }
    // The default is returned in place of the exception that StrToInt raises.
    EXPECT_EQ(StrToIntDef("x", -3), -3);
}

TEST(Conversions, FloatGeneralFormat) {
    struct Case {
        double Value;
        const char* Text;
    };
    // Numbers are rounded to 15 significant digits. Up to 15 digits before the point they are
    // written out, so 999999999999999 stays plain while 1e15, with 16, becomes 1E15. On the small
    // side 0.00001 is still written out and 0.000001 turns into 1E-6. The exponent has no plus
    // sign and no padding.
    const Case cases[] = {
        {0.0, "0"},
        {1.5, "1.5"},
        {-2.25, "-2.25"},
        {100, "100"},
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1234567890123456789.0, "1.23456789012346E18"},
        {1e20, "1E20"},
        {0.0001, "0.0001"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
        {-1.5e-7, "-1.5E-7"},
        {3.14159265358979, "3.14159265358979"},
        {1e300, "1E300"},
        {std::nan(""), "NAN"},
        {INFINITY, "INF"},
        {-INFINITY, "-INF"},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.Value), c.Text) << c.Text;
}

TEST(Conversions, FloatParser) {
    struct Case {
        const char* Text;
        bool Ok;
        double Value;
    };
    // Blanks are accepted on both sides here, whereas the integer parser refuses them at the end.
    // Digits on one side of the point are enough, but a lone point is not, and an exponent needs
    // at least one digit. A value beyond the range of a double, such as 1e999, is refused rather
    // than turned into infinity.
    const Case cases[] = {
        {"1.5", true, 1.5},  {"-2", true, -2},     {"+3.25", true, 3.25}, {" 4 ", true, 4},
        {"1e3", true, 1000}, {"1E-2", true, 0.01}, {"2.5e+1", true, 25},  {".5", true, 0.5},
        {"5.", true, 5},     {"1,5", false, 0},    {"", false, 0},        {".", false, 0},
        {"e5", false, 0},    {"1e", false, 0},     {"1e+", false, 0},     {"inf", false, 0},
        {"nan", false, 0},   {"0x10", false, 0},   {"1.5x", false, 0},    {"--1", false, 0},
        {"1e999", false, 0},
    };
    for (const Case& c : cases) {
        double value = -99;
        EXPECT_EQ(TryStrToFloat(c.Text, value), c.Ok) << '"' << c.Text << '"';
        if (c.Ok) {
            EXPECT_DOUBLE_EQ(value, c.Value) << c.Text;
        }
    }
    EXPECT_THROW(StrToFloat("x"), EConvertError);
}

// Writing and reading back keep a fraction whatever the user's decimal separator.
TEST(Conversions, FloatRoundTripIgnoresTheLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string behind the returned pointer.
    std::string saved = previous ? previous : "C";
    // The second locale is tried only if the first is not installed; both write a decimal comma.
    bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    // These values have at most 15 significant digits, so the formatted text loses nothing and
    // reading it back can give the same number.
    for (double v : {1.25, -0.5, 123.456, 1e-7, 6.02214076e23}) {
        double back = 0;
        ASSERT_TRUE(TryStrToFloat(FloatToStr(v), back)) << FloatToStr(v);
        EXPECT_DOUBLE_EQ(back, v);
    }
    EXPECT_EQ(FloatToStr(1.25), "1.25");
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!switched) GTEST_LOG_(INFO) << "no comma locale installed; checked in the C locale only";
}

TEST(TextCompare, FoldsOnlyAsciiLetters) {
    EXPECT_TRUE(SameText("TForm", "tform"));
    EXPECT_FALSE(SameText("TForm ", "TForm"));
    EXPECT_FALSE(SameText("\xC4", "\xE4")); // bytes above 127 compare exactly
    // '[' (91) and '{' (123) lie 32 apart, just like a capital and its small letter, so folding by
    // that distance alone would wrongly make them equal.
    EXPECT_FALSE(SameText("[", "{"));
    EXPECT_LT(CompareText("abc", "ABD"), 0);
    EXPECT_GT(CompareText("b", "A"), 0);
    // A text that is the beginning of another sorts before it.
    EXPECT_LT(CompareText("ab", "abc"), 0);
    EXPECT_LT(CompareText("Z", "_"), 0); // '_' (95) sorts after 'Z' and 'z' folded to 'Z'
    // The byte above 127 passes through unchanged, as does the digit.
    EXPECT_EQ(UpperCase("a1z\xE4"), "A1Z\xE4");
    EXPECT_EQ(LowerCase("A_Z"), "a_z");
}

TEST(Conversions, ValidIdent) {
    for (const char* good : {"a", "_", "btnOk", "Panel1", "x_9"}) EXPECT_TRUE(IsValidIdent(good)) << good;
    // A digit may follow but not lead, and the empty text is no identifier.
    for (const char* bad : {"", "1a", "a b", "a.b", "a-b", "\xE4"}) EXPECT_FALSE(IsValidIdent(bad)) << bad;
}

} // namespace
} // namespace halvix
