// Other programs' address templates as Halvix reads them, and captions fit for a line.
#include <gtest/gtest.h>

#include "importers/EngineTemplate.h"

namespace halvix {
namespace {

// Exactly one of Address and Problem is filled in each row. Address is compared whole, while
// Problem needs only to occur somewhere in the reason, so the wording around it may change freely.
struct TCase {
    const char* Raw;
    TTemplateSyntax Syntax;
    const char* Address; // empty: refused
    const char* Problem; // a part of the reason
};

// The rows use these to pick the syntax. It decides what opens a placeholder: a bare brace for
// OpenSearch, a backslash and a brace for KDE, which is why the last row keeps {literal} as
// ordinary text.
constexpr auto O = TTemplateSyntax::OpenSearch;
constexpr auto K = TTemplateSyntax::Kde;

// clang-format off
const TCase Cases[] = {
    {"{google:baseURL}search?q={searchTerms}&{google:RLZ}{google:originalQueryForSuggestion}"
     "{google:assistedQueryStats}{google:searchFieldtrialParameter}{google:iOSSearchLanguage}"
     "{google:prefetchSource}{google:searchClient}{google:sourceId}{google:contextualSearchVersion}"
     "ie={inputEncoding}", O, "https://www.google.com/search?q={xxyyzz}&ie=UTF-8", ""},
    {"https://duckduckgo.com/?q={searchTerms}", O, "https://duckduckgo.com/?q={xxyyzz}", ""},
    {"  https://a.example/s?q={google:unescapedSearchTerms}&oe={outputEncoding}\n", O,
     "https://a.example/s?q=xxyyzz&oe=UTF-8", ""},
    {"https://a.example/s?q={searchTerms}&page={startPage?}&n=1", O, "https://a.example/s?q={xxyyzz}&n=1", ""},
    {"https://a.example/s?lang={language?}&q={searchTerms}", O, "https://a.example/s?q={xxyyzz}", ""},
    {"https://a.example/s?q={searchTerms}&count={count?}", O, "https://a.example/s?q={xxyyzz}", ""},
    {"https://a.example/p{startPage?}/s?q={searchTerms}", O, "https://a.example/p/s?q={xxyyzz}", ""},
    {"HTTP://A.example/{searchTerms}", O, "HTTP://A.example/{xxyyzz}", ""},
    {"https://a.example/s?q={searchTerms}&hl={language}", O, "", "needs {language}"},
    {"https://a.example/s?q={searchTerms}&n={count}", O, "", "needs {count}"},
    {"https://a.example/s?q={searchTerms", O, "", "not closed"},
    {"https://a.example/", O, "", "takes no query"},
    {"ftp://a.example/{searchTerms}", O, "", "only http and https"},
    {"javascript:alert({searchTerms})", O, "", "only http and https"},
    {"chrome://history/?q={searchTerms}", O, "", "only http and https"},
    {"{searchTerms}", O, "", "only http and https"},
    {"https://a.example/?q={searchTerms}&x=xxyyzz", O, "", "holds xxyyzz"},
    {"https://a.example/?q={searchTerms}\r\nInjected=http://evil/", O, "", "control character"},
    {"", O, "", "no address"},
    {"https://www.google.com/search?q=\\{@}&ie=UTF-8", K, "https://www.google.com/search?q={xxyyzz}&ie=UTF-8", ""},
    {"https://a.example/man/\\{0}", K, "https://a.example/man/xxyyzz", ""},
    {"https://a.example/?a=\\{1}&b=\\{2}", K, "", "needs \\{1}"},
    {"https://a.example/?q=\\{@}&n=\\{name}", K, "", "needs \\{name}"},
    {"https://a.example/{literal}?q=\\{@}", K, "https://a.example/{literal}?q={xxyyzz}", ""},
};
// clang-format on

TEST(EngineTemplateTest, MapsOrRefusesEachTemplate) {
    for (const TCase& c : Cases) {
        // A refusal comes back in the result and is not thrown, so one loop serves both kinds of
        // row.
        TMappedTemplate mapped = MapTemplate(c.Raw, c.Syntax);
        // This also holds for refused rows: the address must then be empty, not half mapped.
        EXPECT_EQ(mapped.Address, c.Address) << c.Raw;
        // An empty Problem needs its own branch, because find("") succeeds in any text and would
        // let an unexpected reason pass.
        if (*c.Problem)
            EXPECT_NE(mapped.Problem.find(c.Problem), std::string::npos) << c.Raw << ": " << mapped.Problem;
        else
            EXPECT_EQ(mapped.Problem, "") << c.Raw;
    }
}

TEST(EngineTemplateTest, LongAddressesAreRefused) {
    // The path alone fills the bound, so the template is too long before anything is filled in.
    std::string path(MaxAddressLength, 'a');
    EXPECT_NE(MapTemplate("https://a.example/" + path + "?q={searchTerms}", O).Problem, "");
    // The fillings may make a template longer than it was.
    std::string nearBound = "{google:baseURL}?q={searchTerms}" + std::string(MaxAddressLength - 33, 'b');
    // The template is 32 characters of placeholders and "?q=" plus the padding, one below the
    // bound. Filled, {google:baseURL} grows from 16 to 23 and {searchTerms} shrinks from 13 to 8,
    // which makes 34 plus the padding, one above it. The length must therefore be checked after
    // mapping.
    EXPECT_NE(MapTemplate(nearBound, O).Problem.find("longer than"), std::string::npos);
}

TEST(EngineTemplateTest, CaptionsFitALine) {
    // A run of white space becomes one space and the ends are trimmed, so a caption of white space
    // alone ends up empty. Engine lines join caption and address with "=", so a caption keeps none
    // of its own.
    const std::pair<const char*, const char*> cases[] = {
        {"Wikipedia (en)", "Wikipedia (en)"},
        {"a=b", "a-b"},
        {"  two\r\nlines\tand  spaces ", "two lines and spaces"},
        {"\n\t", ""},
        {"Größe", "Größe"},
    };
    for (const auto& [raw, clean] : cases) EXPECT_EQ(CleanCaption(raw), clean) << raw;
    // Cut between characters: "ö" is two bytes and the bound falls inside the last one.
    std::string longCaption(MaxCaptionLength - 1, 'x');
    longCaption += "ö";
    // The text is one byte over the bound. A plain cut at MaxCaptionLength would keep the first
    // byte of "ö" without its second, so the result has to stop one byte short of the bound.
    EXPECT_EQ(CleanCaption(longCaption), std::string(MaxCaptionLength - 1, 'x'));
}

} // namespace
} // namespace halvix
