// The command line: each action and option as written on a desktop's shortcut, and each
// wrong line refused with a message that names what is wrong.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "app/CommandLine.h"

namespace halvix {
namespace {

// The views only point at characters owned by the literals or by the caller's string, so these
// must live through the call.
TCommandLine Parse(std::vector<std::string_view> arguments) { return ParseCommandLine(arguments); }

// The expected result of a line that asks for an action. The last field stays false here: of the
// rows below, only "--autostart on" sets it.
TCommandLine Asks(TInstanceAction action, std::string caption = {}) {
    return {TCommandKind::Run, TInstanceRequest{action, std::move(caption)}, false};
}

// The two import fields are set by name after the common three. An empty from stands for a line
// without --from.
TCommandLine Imports(std::string from, bool list) {
    TCommandLine line{TCommandKind::ImportSearches, std::nullopt, false};
    line.ImportFrom = std::move(from);
    line.ImportList = list;
    return line;
}

TEST(CommandLine, ReadsEachActionAndOption) {
    using A = TInstanceAction;
    // A value follows as the next argument or after an equals sign, and only the first equals sign
    // splits, so "--search=a=b" gives the caption "a=b". As --search must have a caption, it takes
    // the next argument even when that begins with a dash; the caption of --search-selection is
    // optional, so one with a dash needs the equals form. --help wins over an action before it,
    // and --from may come ahead of --import-searches.
    struct TCase {
        std::vector<std::string_view> Arguments;
        TCommandLine Expected;
    } cases[] = {
        {{}, {}},
        {{"--show"}, Asks(A::Show)},
        {{"--repeat"}, Asks(A::Repeat)},
        {{"--menu"}, Asks(A::Menu)},
        {{"--search", "AltaVista"}, Asks(A::Search, "AltaVista")},
        {{"--search=Northern Lights Publications"}, Asks(A::Search, "Northern Lights Publications")},
        {{"--search", "--menu"}, Asks(A::Search, "--menu")}, // the value is taken as written
        {{"--search=a=b"}, Asks(A::Search, "a=b")},
        {{"--search-selection"}, Asks(A::SearchSelection)},
        {{"--search-selection", "AltaVista"}, Asks(A::SearchSelection, "AltaVista")},
        {{"--search-selection=-dash"}, Asks(A::SearchSelection, "-dash")},
        {{"--autostart", "on"}, {TCommandKind::Autostart, std::nullopt, true}},
        {{"--autostart=off"}, {TCommandKind::Autostart, std::nullopt, false}},
        {{"--shortcuts"}, {TCommandKind::Shortcuts, std::nullopt, false}},
        {{"--help"}, {TCommandKind::Help, std::nullopt, false}},
        {{"-h"}, {TCommandKind::Help, std::nullopt, false}},
        {{"--repeat", "--help"}, {TCommandKind::Help, std::nullopt, false}},
        {{"--version"}, {TCommandKind::Version, std::nullopt, false}},
        {{"--import-searches"}, Imports("", false)},
        {{"--import-searches", "--list"}, Imports("", true)},
        {{"--from", "firefox", "--import-searches"}, Imports("firefox", false)},
        {{"--import-searches", "--from=./my search.xml", "--list"}, Imports("./my search.xml", true)},
    };
    for (const TCase& c : cases) {
        std::string line;
        // Joined only to name the row when the comparison fails.
        for (std::string_view a : c.Arguments) line += std::string(a) + " ";
        EXPECT_EQ(Parse(c.Arguments), c.Expected) << line;
    }
}

TEST(CommandLine, RefusesWrongLinesSayingWhy) {
    // Several rows mark a border with the accepted lines above. "--search-selection --menu" counts
    // as two actions, since an optional caption is not taken from a word with a dash, while
    // "--search --menu" is a search. "--help --bogus" is refused although --help wins over
    // --repeat: help does not excuse an unknown option after it. An empty value, as in
    // "--search=", gets the same message as a missing one.
    struct TCase {
        std::vector<std::string_view> Arguments;
        const char* Message;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--Show"}, "unknown option '--Show'"},
        {{"AltaVista"}, "unexpected argument 'AltaVista'"},
        {{"--search"}, "--search needs the caption of a search"},
        {{"--search="}, "--search needs the caption of a search"},
        {{"--search", "two\nlines"}, "a caption holds no line break"},
        {{"--search-selection="}, "--search-selection needs the caption of a search"},
        {{"--search-selection", "two\nlines"}, "a caption holds no line break"},
        {{"--search-selection", "--menu"}, "give one action or option at a time"},
        {{"--search-selection", "a", "b"}, "unexpected argument 'b'"},
        {{"--show=yes"}, "--show takes no value"},
        {{"--help=me"}, "--help takes no value"},
        {{"--shortcuts=now"}, "--shortcuts takes no value"},
        {{"--autostart"}, "--autostart needs 'on' or 'off'"},
        {{"--autostart", "yes"}, "--autostart takes 'on' or 'off', not 'yes'"},
        {{"--show", "--menu"}, "give one action or option at a time"},
        {{"--autostart", "on", "--repeat"}, "give one action or option at a time"},
        {{"--help", "--bogus"}, "unknown option '--bogus'"},
        {{"--list"}, "--from and --list go with --import-searches"},
        {{"--show", "--from", "kde"}, "--from and --list go with --import-searches"},
        {{"--import-searches", "--from"}, "--from needs chromium, firefox, kde or a file"},
        {{"--import-searches", "--from="}, "--from needs chromium, firefox, kde or a file"},
        {{"--import-searches=kde"}, "--import-searches takes no value"},
        {{"--import-searches", "--repeat"}, "give one action or option at a time"},
    };
    for (const TCase& c : cases) {
        // ADD_FAILURE records a wrongly accepted line without leaving the loop, so the remaining
        // rows still run. An exception of another type is not caught here and ends the test as
        // failed.
        try {
            Parse(c.Arguments);
            ADD_FAILURE() << "accepted: " << c.Message;
        } catch (const ECommandLine& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
    }
    // The caption alone has MaxRequestLength characters. Sent to a running instance it would
    // become "search ", the caption and a newline, eight characters more, so the parser has to
    // refuse it before it gets that far.
    std::string longCaption(MaxRequestLength, 'x');
    EXPECT_THROW(Parse({"--search", longCaption}), ECommandLine);
}

TEST(CommandLine, UsageListsEveryOption) {
    // The entries are sought as plain substrings. "--search CAPTION" is written with its value
    // because "--search" alone would also be found inside "--search-selection".
    for (const char* option : {"--repeat", "--menu", "--search CAPTION", "--search-selection [CAPTION]",
                               "--show", "--autostart on", "--autostart off", "--shortcuts", "--help",
                               "--version", "--import-searches", "--from", "--list"})
        EXPECT_NE(std::string_view(CommandLineUsage).find(option), std::string_view::npos) << option;
}

} // namespace
} // namespace halvix
