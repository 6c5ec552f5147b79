// OpenSearch description files: the results address of a GET <Url type="text/html">,
// and a table of odd, damaged and hostile descriptions.
#include <gtest/gtest.h>

#include "ImportTestFiles.h"
#include "importers/ImportError.h"
#include "importers/OpenSearchReader.h"
#include "tests/support/core/TempDir.h"

namespace halvix {
namespace {

using testsupport::TTempDir;
using testsupport::WriteFileAt;

TEST(OpenSearchReaderTest, ReadsTheResultsAddressOfAFile) {
    TTempDir dir;
    // Only the third Url fits: the first has the type of suggestions and the second needs POST.
    // Its optional {language?} goes together with its "lang=", and the Param is added to the end
    // of the address.
    WriteFileAt(dir.File("example.xml"), R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- announced by <link rel="search"> -->
<OpenSearchDescription xmlns="http://a9.com/-/spec/opensearch/1.1/" xmlns:moz="http://www.mozilla.org/2006/browser/search/">
  <ShortName>Example &amp; Co</ShortName>
  <Url type="application/x-suggestions+json" template="https://example.org/suggest?q={searchTerms}"/>
  <Url type="text/html" method="post" template="https://example.org/post"/>
  <Url type="text/html" method="GET" template="https://example.org/s?q={searchTerms}&amp;lang={language?}">
    <Param name="src" value="opensearch"/>
  </Url>
  <InputEncoding>UTF-8</InputEncoding>
  <Image width="16" height="16">https://example.org/favicon.ico</Image>
  <moz:SearchForm>https://example.org/</moz:SearchForm>
</OpenSearchDescription>
)");
    TImportFindings findings;
    TOpenSearchReader(dir.File("example.xml")).Read(findings);
    // With no engine the first problem is printed as the reason. The emptiness test keeps the
    // message itself from indexing an empty list.
    ASSERT_EQ(findings.Engines.size(), 1u) << (findings.Problems.empty() ? "" : findings.Problems[0]);
    const TFoundEngine& engine = findings.Engines[0];
    // The source carries the file's name without its folder.
    EXPECT_EQ(engine.Source, "OpenSearch (example.xml)");
    EXPECT_EQ(engine.Line(), "Example & Co=https://example.org/s?q={xxyyzz}&src=opensearch");
    EXPECT_TRUE(engine.Chosen());
}

TEST(OpenSearchReaderTest, OddAndHostileDescriptions) {
    // A root element left open after its name, so that a row adds just the part it is about. Rows
    // that test the name or the root itself write their own start.
    const std::string open = "<OpenSearchDescription><ShortName>S</ShortName>";
    const std::string close = "</OpenSearchDescription>";
    std::string deep = open;
    // None of these elements is closed. The expected message is still the one about depth, so the
    // depth must be checked while reading and not after the end is reached.
    for (int i = 0; i < 40; ++i) deep += "<a>";
    // Text is a std::string because most rows are joined from pieces at run time.
    struct TCase {
        std::string Text;
        const char* Expect; // a part of the line, of "skip: reason" or of "error: message"
    } cases[] = {
        {open + "<Url type='text/html' template='http://s.example/?q={searchTerms}'/>" + close,
         "S=http://s.example/?q={xxyyzz}"},
        {open + "<Url type='text/html' method='post' template='http://s.example/'/>" + close,
         "skip: needs a POST request"},
        {open + "<Url type='application/rss+xml' template='http://s.example/?q={searchTerms}'/>" + close,
         "skip: has no address for a results page"},
        {"<OpenSearchDescription><Url type='text/html' template='http://s.example/?q={searchTerms}'/>" +
             close,
         "skip: has no name"},
        {open + "<Url type='text/html' template='file:///etc/passwd?{searchTerms}'/>" + close,
         "skip: only http and https"},
        {open + "<Url type='text/html' template='http://s.example/?q={searchTerms}&amp;n={count}'/>" + close,
         "skip: needs {count}"},
        {"<rss><channel/></rss>", "error: not an OpenSearch description"},
        {"<?xml version='1.0'?><!DOCTYPE lol [<!ENTITY lol 'lol'>]><OpenSearchDescription/>",
         "error: line 1: a document type declaration is not read"},
        {open + "<ShortName>&lol;</ShortName>" + close, "error: line 1: unknown entity"},
        {open + "\n<Url type='text/html' template='x'>" + close,
         "error: line 2: element Url is closed by another"},
        {open, "error: line 1: element OpenSearchDescription is not closed"},
        {deep, "error: line 1: elements nest deeper"},
        {open + close + "<again/>", "error: line 1: text after the document's element"},
        {"", "error: line 1: the document has no element"},
        {open + "<Url type='text/html' template=\"a\"b='c'/>" + close,
         "error: line 1: an attribute must follow a space"},
        {"<OpenSearchDescription><ShortName>&#x1F50D; &#60;b&#62;</ShortName>"
         "<Url type='text/html' template='https://s.example/?q={searchTerms}'/>" +
             close,
         "\xF0\x9F\x94\x8D <b>=https://s.example/?q={xxyyzz}"},
        {open + "<ShortName>&#0;</ShortName>" + close,
         "error: line 1: a character reference to no character"},
    };
    for (const TCase& c : cases) {
        std::string got;
        try {
            // ReadOpenSearchText has three outcomes: a usable engine, an engine with a reason for
            // skipping, and an exception. Each is turned into text with its own prefix, so one
            // substring check serves all rows.
            TFoundEngine engine = ReadOpenSearchText(c.Text, "test");
            got = engine.Offered() ? engine.Line() : "skip: " + engine.Skipped;
        } catch (const EImport& e) {
            // Only EImport is caught. Any other exception leaves the loop and fails the test.
            got = std::string("error: ") + e.what();
        }
        EXPECT_NE(got.find(c.Expect), std::string::npos) << c.Text << "\n got: " << got;
    }
}

TEST(OpenSearchReaderTest, AFileThatIsNotOneIsAProblem) {
    TTempDir dir;
    TImportFindings findings;
    // Read, unlike ReadOpenSearchText, does not throw for a bad file: each of the three calls adds
    // one problem to the same findings, in the order of the calls.
    TOpenSearchReader(dir.File("missing.xml")).Read(findings);
    // A folder exists and can be named like a file, so it needs a reason of its own.
    TOpenSearchReader(dir.Path()).Read(findings);
    // One byte over the bound. The content is blank and no description either, yet the size must
    // be the reason given.
    WriteFileAt(dir.File("big.xml"), std::string(MaxOpenSearchBytes + 1, ' '));
    TOpenSearchReader(dir.File("big.xml")).Read(findings);
    // The three lines below index the list, so a wrong count has to end the test here.
    ASSERT_EQ(findings.Problems.size(), 3u);
    EXPECT_NE(findings.Problems[0].find("cannot be read"), std::string::npos) << findings.Problems[0];
    EXPECT_NE(findings.Problems[1].find("not a regular file"), std::string::npos) << findings.Problems[1];
    EXPECT_NE(findings.Problems[2].find("is larger than"), std::string::npos) << findings.Problems[2];
    EXPECT_TRUE(findings.Engines.empty());
}

} // namespace
} // namespace halvix
