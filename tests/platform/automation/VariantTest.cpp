// Variants: type codes, the OLE Boolean, conversions between kinds and their errors.
#include "platform/automation/Variant.h"

#include <functional>

#include <gtest/gtest.h>

#include "platform/automation/Dispatch.h"

namespace halvix {
namespace {

TEST(VariantTest, EachKindCarriesItsTypeCode) {
    // Several values lie outside the signed range of the same width, such as 200 for a byte and
    // 60000 for a word, so a signed mix-up would show. Narrow text has code 256 and wide OleStr
    // text code 8, and an empty object reference still counts as a Dispatch, code 9.
    const struct {
        Variant Value;
        TVarType Code;
    } cases[] = {
        {Variant(), 0},
        {Variant::Null(), 1},
        {Variant::Smallint(-2), 2},
        {Variant(int32_t(7)), 3},
        {Variant::Single(1.5f), 4},
        {Variant(2.5), 5},
        {Variant::Currency(15000), 6},
        {Variant::Date(45000.5), 7},
        {Variant::OleStr(u"wide"), 8},
        {Variant(IDispatchRef()), 9},
        {Variant::Error(-1), 10},
        {Variant(true), 11},
        {Variant::ShortInt(-3), 16},
        {Variant::Byte(200), 17},
        {Variant::Word(60000), 18},
        {Variant::LongWord(4000000000u), 19},
        {Variant::Int64(1LL << 40), 20},
        {Variant("text"), 256},
        {Variant(std::string("text")), 256},
    };
    // The dump in the failure message tells which row went wrong.
    for (const auto& c : cases) EXPECT_EQ(VarType(c.Value), c.Code) << VarDump(c.Value);
}

TEST(VariantTest, BooleanIsAnOleBoolean) {
    // An OLE True has all bits set, which reads as -1 in a signed integer, not as the 1 that C++
    // gives.
    EXPECT_EQ(Variant(true).AsInteger(), -1);
    EXPECT_EQ(Variant(false).AsInteger(), 0);
    EXPECT_EQ(Variant(true).AsString(), "True");
    EXPECT_TRUE(Variant(int32_t(-1)).AsBoolean());
}

TEST(VariantTest, ConvertsToText) {
    // Currency is an integer of ten-thousandths, so 12345678 reads 1234.5678. Dates count days
    // from 1899-12-30, and a time of midnight is left out. For a negative date the fraction still
    // runs forward within its day: -1.25 is one day back, 1899-12-29, plus a quarter day, 06:00.
    const struct {
        Variant Value;
        const char* Text;
    } cases[] = {
        {Variant(), ""},
        {Variant(false), "False"},
        {Variant::Smallint(-32768), "-32768"},
        {Variant::LongWord(4294967295u), "4294967295"},
        {Variant::Int64(INT64_MIN), "-9223372036854775808"},
        {Variant(0.1 + 0.2), "0.3"}, // 15 significant digits
        {Variant(1e20), "1E20"},
        {Variant(-1.5e-7), "-1.5E-7"},
        {Variant::Single(0.1f), "0.1"},
        {Variant::Currency(12345678), "1234.5678"},
        {Variant::Currency(-5000), "-0.5"},
        {Variant::Currency(INT64_MIN), "-922337203685477.5808"},
        {Variant::Date(0), "1899-12-30"},
        {Variant::Date(45000.5), "2023-03-15 12:00:00"},
        {Variant::Date(-1.25), "1899-12-29 06:00:00"},
        {Variant::OleStr(u"gr\u00fc\u00df \U0001F600"), "gr\xC3\xBC\xC3\x9F \xF0\x9F\x98\x80"},
        {Variant::OleStr(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD"}, // a lone surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(c.Value.AsString(), c.Text) << VarDump(c.Value);
}

TEST(VariantTest, ConvertsToNumbersAndBooleans) {
    // Halves round to even, as automation rounds.
    EXPECT_EQ(Variant("  42 ").AsInteger(), 42);
    // 2.5 lies halfway and goes to the even 2, while 3.5 on the next line goes to the even 4. Text
    // follows the same rule as a number.
    EXPECT_EQ(Variant("2.5").AsInteger(), 2);
    EXPECT_EQ(Variant(3.5).AsInteger(), 4);
    // 25000 ten-thousandths are 2.5, rounded to 2 as well.
    EXPECT_EQ(Variant::Currency(25000).AsInteger(), 2);
    // An empty variant counts as zero. Null does not: converting it is an error, as
    // ConversionErrorsNameBothTypes shows.
    EXPECT_EQ(Variant().AsInteger(), 0);
    EXPECT_EQ(Variant::Int64(1LL << 40).AsInt64(), 1LL << 40);
    EXPECT_DOUBLE_EQ(Variant(" -2.5e3 ").AsDouble(), -2500.0);
    EXPECT_DOUBLE_EQ(Variant::Currency(15000).AsDouble(), 1.5);
    // Currency keeps four decimals: 1.23456 times 10000 is 12345.6, rounded to 12346.
    EXPECT_EQ(Variant(1.23456).AsCurrency(), 12346);
    EXPECT_EQ(Variant(int32_t(3)).AsCurrency(), 30000);
    // Text may be the word in any case, with blanks around it, or a number, where nonzero means
    // true. "0.5" shows that the number is not rounded to an integer first, which would make it 0
    // and so false.
    for (const char* yes : {"true", "TRUE", " True ", "1", "-2", "0.5"})
        EXPECT_TRUE(Variant(yes).AsBoolean()) << yes;
    for (const char* no : {"false", "False", "0", "0.0"}) EXPECT_FALSE(Variant(no).AsBoolean()) << no;
}

TEST(VariantTest, ConversionErrorsNameBothTypes) {
    // Text that is no number, or a kind that has no such conversion, gives "Could not convert"; a
    // value too large for the target gives "Overflow". 2147483648.0 is just one above the largest
    // Integer, and INT64_MAX overflows as Currency because it would be multiplied by 10000.
    const struct {
        std::function<void()> Convert;
        const char* Message;
    } cases[] = {
        {[] { Variant("abc").AsInteger(); },
         "Could not convert variant of type (String) into type (Integer)"},
        {[] { Variant("").AsDouble(); }, "Could not convert variant of type (String) into type (Double)"},
        {[] { Variant("yes").AsBoolean(); },
         "Could not convert variant of type (String) into type (Boolean)"},
        {[] { Variant::Null().AsString(); }, "Could not convert variant of type (Null) into type (String)"},
        {[] { Variant::Null().AsInteger(); }, "Could not convert variant of type (Null) into type (Integer)"},
        {[] { Variant::Error(5).AsDouble(); },
         "Could not convert variant of type (Error) into type (Double)"},
        {[] { Variant(IDispatchRef()).AsString(); },
         "Could not convert variant of type (Dispatch) into type (String)"},
        {[] { Variant(1).AsDispatch(); }, "Could not convert variant of type (Integer) into type (Dispatch)"},
        {[] { Variant(2147483648.0).AsInteger(); },
         "Overflow while converting variant of type (Double) into type (Integer)"},
        {[] { Variant("99999999999").AsInteger(); },
         "Overflow while converting variant of type (String) into type (Integer)"},
        {[] { Variant(1e300).AsInt64(); },
         "Overflow while converting variant of type (Double) into type (Int64)"},
        {[] { Variant::Int64(INT64_MAX).AsCurrency(); },
         "Overflow while converting variant of type (Int64) into type (Currency)"},
    };
    for (const auto& c : cases) {
        try {
            c.Convert();
            // ADD_FAILURE notes the failure and lets the remaining rows run, where FAIL would
            // leave the test at once.
            ADD_FAILURE() << "no error, expected: " << c.Message;
        } catch (const EVariantError& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
    }
}

TEST(VariantTest, ClearMeansEmptyOrNoObject) {
    // The smallest object that can stand behind a reference. Its members are never looked up; only
    // its being there matters.
    struct TNothing : IDispatch {
        DISPID GetIDOfName(const std::string&) override { return DISPID_UNKNOWN; }
        Variant Invoke(DISPID, TInvokeKind, const std::vector<Variant>&) override { return {}; }
    };
    EXPECT_TRUE(VarIsClear(Variant()));
    // A reference to no object is clear but not empty: VarIsClear looks at whether there is an
    // object, VarIsEmpty only at the kind.
    EXPECT_TRUE(VarIsClear(Variant(IDispatchRef())));
    EXPECT_FALSE(VarIsClear(Variant(IDispatchRef(std::make_shared<TNothing>()))));
    EXPECT_FALSE(VarIsClear(Variant::Null()));
    // An empty text is a value, and so is Null above; neither counts as clear.
    EXPECT_FALSE(VarIsClear(Variant("")));
    EXPECT_TRUE(VarIsEmpty(Variant()));
    EXPECT_FALSE(VarIsEmpty(Variant(IDispatchRef())));
    EXPECT_TRUE(VarIsNull(Variant::Null()));
    // VarToStr turns Null into an empty text, where AsString raises an error.
    EXPECT_EQ(VarToStr(Variant::Null()), "");
}

TEST(VariantTest, EqualityNeedsTheSameTypeAndValue) {
    EXPECT_EQ(Variant(1), Variant(1));
    EXPECT_NE(Variant(1), Variant::Smallint(1));
    // True converts to -1, yet the two are not equal: comparison does no conversion.
    EXPECT_NE(Variant(true), Variant(-1));
    EXPECT_EQ(Variant("a"), Variant(std::string("a")));
}

TEST(VariantTest, DumpQuotesTextAndEscapesOddBytes) {
    // Quotes and backslashes get a backslash in front; the carriage return, the line feed and the
    // byte 0xFF become \x0D, \x0A and \xFF. A dump therefore stays on one line whatever the text
    // holds.
    EXPECT_EQ(VarDump(Variant("say \"hi\"\\\r\n\xff")), "\"say \\\"hi\\\"\\\\\\x0D\\x0A\\xFF\"");
    EXPECT_EQ(VarDump(Variant(true)), "True");
    EXPECT_EQ(VarDump(Variant::Null()), "Null");
    EXPECT_EQ(VarDump(Variant()), "Empty");
    EXPECT_EQ(VarDump(Variant::Error(-2)), "Error(-2)");
}

} // namespace
} // namespace halvix
