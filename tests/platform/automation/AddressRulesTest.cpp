// The schemes and lengths of addresses that the browser servers accept.
#include "platform/automation/AddressRules.h"

#include <gtest/gtest.h>

#include "platform/automation/OleError.h"

namespace halvix {
namespace {

// A browser reads the scheme past leading blanks and control characters and past tabs
// and line breaks inside it; a check that did not would let "java\tscript:" through.
TEST(AddressRulesTest, SchemeIsReadAsABrowserReadsIt) {
    const struct {
        std::string Address, Scheme;
        bool Opened;
    } cases[] = {
        {"http://example.org/?q=x", "http", true},
        {"HTTPS://example.org/", "https", true},
        {"ftp://example.org/pub", "ftp", true},
        {"file:///home/user/notes.txt", "file", true},
        {"mailto:someone@example.org", "mailto", true},
        {"http:example.org", "http", true},
        {"javascript:alert(1)", "javascript", false},
        {"JavaScript:alert(1)", "javascript", false},
        {" \x01javascript:alert(1)", "javascript", false},
        {"java\tscr\nipt:alert(1)", "javascript", false},
        {"data:text/html,x", "data", false},
        {"vbscript:x", "vbscript", false},
        {"view-source:http://example.org/", "view-source", false},
        {"about:blank", "about", false},
        {"example.org/?q=a:b", "", false},
        {"no scheme here", "", false},
        {"1http://x", "", false},
        {"://x", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AddressScheme(c.Address), c.Scheme) << c.Address;
        bool opened = true;
        try {
            CheckAddressScheme(c.Address, "test");
        } catch (const EOleException& e) {
            opened = false;
            EXPECT_EQ(e.Source, "test");
        }
        EXPECT_EQ(opened, c.Opened) << c.Address;
    }
}

TEST(AddressRulesTest, MessagesNameTheSchemeAndShortenLongAddresses) {
    const std::string tail(500, 'x');
    const struct {
        std::string Address, Message;
    } cases[] = {
        {"no scheme here", "Cannot open \"no scheme here\": it does not begin with a scheme such as "
                           "\"http:\"; only http, https, ftp, "
                           "file and mailto addresses are opened"},
        {"javascript:" + tail,
         "Cannot open \"javascript:" + std::string(89, 'x') +
             "...\": its scheme is \"javascript:\"; only http, https, ftp, file and mailto "
             "addresses are opened"},
        // Cut before a character, never inside one (the euro sign is three bytes).
        {"data:" + std::string(94, 'x') + "\xE2\x82\xAC" + tail,
         "Cannot open \"data:" + std::string(94, 'x') +
             "...\": its scheme is \"data:\"; only http, https, "
             "ftp, file and mailto addresses are opened"},
        {std::string("http://x/\0", 10), "Cannot open an address that contains a zero byte"},
    };
    for (const auto& c : cases) {
        try {
            CheckAddressScheme(c.Address, "test");
            ADD_FAILURE() << "no error for " << c.Address;
        } catch (const EOleException& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
    }
}

TEST(AddressRulesTest, EncodedLengthCountsWhatTheBrowserEscapes) {
    const struct {
        std::string Address;
        size_t Length;
    } cases[] = {
        {"http://x/?q=abc", 15},
        {"http://x/?q=a b", 17},
        {"http://x/?q=\"<>`", 24},
        {"http://x/?q=\xC3\xA9", 18},         // two bytes of UTF-8, each %XX
        {"http://x/?q=\xFF", 21},             // not UTF-8: U+FFFD, nine bytes
        {"http://x/?q=\xE2\x82", 30},         // a cut sequence: each byte on its own
        {"http://x/?q=\xF0\x9F\x98\x80", 24}, // four bytes of UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(EncodedAddressLength(c.Address), c.Length) << c.Address;
}

} // namespace
} // namespace halvix
