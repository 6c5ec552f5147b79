// The request line between a later start and the running instance.
#include <gtest/gtest.h>

#include "app/InstanceRequest.h"

namespace halvix {
namespace {

TEST(InstanceRequest, LinesAndBack) {
    using A = TInstanceAction;
    // Exactly one space parts the word from its caption and the rest is kept as it is, so " spaced
    // caption " gives two spaces after "search" and one before the newline. In "a=b=c" the further
    // equals sign is no error.
    struct TCase {
        TInstanceRequest Request;
        const char* Line;
    } cases[] = {
        {{A::Show, ""}, "show\n"},
        {{A::Repeat, ""}, "repeat\n"},
        {{A::Menu, ""}, "menu\n"},
        {{A::Search, "AltaVista"}, "search AltaVista\n"},
        {{A::Search, " spaced caption "}, "search  spaced caption \n"},
        {{A::SearchSelection, ""}, "search-selection\n"},
        {{A::SearchSelection, "AltaVista"}, "search-selection AltaVista\n"},
        {{A::SearchSelection, " x"}, "search-selection  x\n"},
        {{A::AddSearch, "", "Web=https://w.example/?q={xxyyzz}"},
         "add-search Web=https://w.example/?q={xxyyzz}\n"},
        {{A::AddSearch, "", "a=b=c"}, "add-search a=b=c\n"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(EncodeRequest(c.Request), c.Line);
        // EncodeRequest ends the line with a newline but DecodeRequest takes it without one, so
        // the last character is cut off before the way back.
        std::string_view line(c.Line);
        EXPECT_EQ(DecodeRequest(line.substr(0, line.size() - 1)), c.Request) << c.Line;
    }
    // Words must match in case and whole, and a space with nothing after it is refused even where
    // the caption is optional. add-search needs text on both sides of its equals sign and no
    // control characters.
    for (const char* wrong :
         {"", "SHOW", "show ", "search", "search ", "hello", "menu\r", "search-selection ",
          "search-selectionX", "add-search", "add-search ", "add-search no equals", "add-search =no caption",
          "add-search no address=", "add-search a=b\rc=d", "add-search a=\x7f"})
        EXPECT_FALSE(DecodeRequest(wrong)) << wrong;
}

} // namespace
} // namespace halvix
