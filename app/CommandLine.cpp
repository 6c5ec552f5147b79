/*
 * Turns the arguments into one TCommandLine in a single pass, then checks what the options mean
 * together. SplitOption cuts an argument, the branch for its name fills a record, and small
 * checkers turn down bad values with ECommandLine. Records gather in a list, while --help, --from
 * and --list only leave marks that are settled after the loop, so their place among the arguments
 * does not matter. Nothing is run or written here.
 */
#include "app/CommandLine.h"

#include <vector>

#include "platform/forms/Translator.h"

namespace halvix {

// clang-format off
const char* const CommandLineUsage = HALVIX_TEXT("Halvix",
    "usage: halvix [ACTION]\n"
    "\n"
    "Halvix sits in the notification area and sends the text on the clipboard to your\n"
    "web searches. Without an action it starts; if Halvix is running already, its window\n"
    "is shown. An action goes to the running Halvix, or starts Halvix and is done then;\n"
    "the command returns at once.\n"
    "\n"
    "Actions (for desktop shortcuts):\n"
    "  --repeat          repeat the last search with the clipboard's text, as a left\n"
    "                    click on the icon does; show the window when there is none\n"
    "  --menu            open the search menu at the pointer (on Wayland: show the\n"
    "                    window's search page)\n"
    "  --search CAPTION  run the search of that caption (letter case does not matter)\n"
    "  --search-selection [CAPTION]\n"
    "                    search the text selected last (no copy needed; the clipboard's\n"
    "                    text when nothing is selected) with the search of that caption,\n"
    "                    or without one with the search chosen last\n"
    "  --show            show the window\n"
    "\n"
    "Other options:\n"
    "  --autostart on    start Halvix with your session\n"
    "                    (writes $XDG_CONFIG_HOME/autostart/org.mervik.Halvix.desktop,\n"
    "                    by default ~/.config/autostart/org.mervik.Halvix.desktop)\n"
    "  --autostart off   do not start Halvix with your session (removes that file)\n"
    "  --shortcuts       open the desktop's settings of Halvix's global shortcuts\n"
    "                    where it has them; show the keys bound and the actions to\n"
    "                    bind by hand\n"
    "  --import-searches [--from chromium|firefox|kde|FILE] [--list]\n"
    "                    add the web searches set up in your browsers (Chromium,\n"
    "                    Chrome, Brave, Edge, Vivaldi, Firefox), KDE's web shortcuts or\n"
    "                    an OpenSearch description FILE to the search list (of the\n"
    "                    running Halvix, else of the settings); --list only shows what\n"
    "                    would be added and what is skipped, and why\n"
    "  -h, --help        show this help and end\n"
    "  --version         show the version and end\n"
    "\n"
    "Exit code: 0 on success, 1 when the action failed (the running Halvix does not\n"
    "answer, the autostart file cannot be written, the desktop's portal does not answer,\n"
    "or an import finds nothing or cannot read a source), 2 when the command line is\n"
    "wrong.\n"
    "Settings: ~/.config/halvix/registry.db (see halvix-registry(1)).\n");
// clang-format on

namespace {

// One option as written: its name and, when given with "=", its value.
struct TOption {
    // Both views point into the caller's argument and own no text.
    std::string_view Name;
    std::optional<std::string_view> Value;
};

TOption SplitOption(std::string_view argument) {
    std::size_t eq = argument.find('=');
    // Only arguments with two dashes are split, at the first "=": --search=a=b gives the value
    // a=b, and --search= gives a value that is present but empty. Something like -h=1 or a=b stays
    // whole and ends as an unknown option or an unexpected argument.
    if (!argument.starts_with("--") || eq == std::string_view::npos) return {argument, std::nullopt};
    return {argument.substr(0, eq), argument.substr(eq + 1)};
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// A caption can hold neither a line break nor be longer than a request line allows.
std::string CheckedCaption(std::string_view option, std::string_view caption) {
    if (caption.empty())
        throw ECommandLine(FormatText(Translate("Halvix", "%1 needs the caption of a search"), {option}));
    // EncodeRequest ends a request with a line feed, so a break inside the caption would cut the
    // request short.
    if (caption.find_first_of("\r\n") != std::string_view::npos)
        throw ECommandLine(Translate("Halvix", "a caption holds no line break"));
    if (caption.size() > MaxRequestLength - 16)
        throw ECommandLine(Translate("Halvix", "the caption is too long"));
    return std::string(caption);
}

bool OnOff(std::string_view value) {
    // The comparison is exact: "On" or an empty value is an error.
    if (value == "on") return true;
    if (value == "off") return false;
    throw ECommandLine(
        FormatText(Translate("Halvix", "--autostart takes 'on' or 'off', not %1"), {Quoted(value)}));
}

std::string CheckedSource(std::string_view from) {
    if (from.empty())
        throw ECommandLine(Translate("Halvix", "--from needs chromium, firefox, kde or a file"));
    return std::string(from);
}

} // namespace

TCommandLine ParseCommandLine(std::span<const std::string_view> arguments) {
    std::vector<TCommandLine> chosen; // one per option given; more than one is an error
    bool help = false;
    std::optional<std::string> importFrom; // --from and --list qualify --import-searches
    bool importList = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        TOption option = SplitOption(arguments[i]);
        // The value of an option that takes one: after "=", or the next argument.
        // What names the value, a marked text.
        auto value = [&](const char* what) -> std::string_view {
            // An empty value after "=" is returned as it is; the checker that receives it raises
            // the error.
            if (option.Value) return *option.Value;
            if (i + 1 == arguments.size())
                throw ECommandLine(
                    FormatText(Translate("Halvix", "%1 needs %2"), {option.Name, Translate("Halvix", what)}));
            // Moves the loop's own index, so the value is not read again as an option. The next
            // argument is taken even when it starts with a dash: --search --show looks for the
            // caption "--show".
            return arguments[++i];
        };
        auto noValue = [&] {
            if (option.Value)
                throw ECommandLine(FormatText(Translate("Halvix", "%1 takes no value"), {option.Name}));
        };
        // Starts as a plain Run. The branches for actions set Request alone and leave Kind as it
        // is.
        TCommandLine line;
        if (option.Name == "-h" || option.Name == "--help") {
            noValue();
            // The loop goes on after this, so a wrong option later in the line still raises an
            // error instead of showing the help.
            help = true;
            continue;
        } else if (option.Name == "--version") {
            noValue();
            line.Kind = TCommandKind::Version;
        } else if (option.Name == "--show" || option.Name == "--repeat" || option.Name == "--menu") {
            noValue();
            TInstanceAction action = option.Name == "--show"     ? TInstanceAction::Show
                                     : option.Name == "--repeat" ? TInstanceAction::Repeat
                                                                 : TInstanceAction::Menu;
            line.Request = TInstanceRequest{action, {}};
        } else if (option.Name == "--search") {
            line.Request = TInstanceRequest{
                TInstanceAction::Search,
                CheckedCaption(option.Name, value(HALVIX_TEXT("Halvix", "the caption of a search")))};
        } else if (option.Name == "--search-selection") {
            // The caption is optional: a next argument that is no option is taken as it.
            std::string caption;
            // After "=" the caption may begin with a dash, but an empty one is refused rather than
            // read as no caption. A separate argument that begins with a dash is left for the next
            // round, so --search-selection --menu counts as two actions and fails below.
            if (option.Value)
                caption = CheckedCaption(option.Name, *option.Value);
            else if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("-"))
                caption = CheckedCaption(option.Name, arguments[++i]);
            line.Request = TInstanceRequest{TInstanceAction::SearchSelection, caption};
        } else if (option.Name == "--shortcuts") {
            noValue();
            line.Kind = TCommandKind::Shortcuts;
        } else if (option.Name == "--autostart") {
            line.Kind = TCommandKind::Autostart;
            line.AutostartOn = OnOff(value(HALVIX_TEXT("Halvix", "'on' or 'off'")));
        } else if (option.Name == "--import-searches") {
            noValue();
            line.Kind = TCommandKind::ImportSearches;
        } else if (option.Name == "--from") {
            // When --from is given more than once, the last one counts. Like --list it adds no
            // record, so it does not clash with the option it qualifies.
            importFrom = CheckedSource(value(HALVIX_TEXT("Halvix", "chromium, firefox, kde or a file")));
            continue;
        } else if (option.Name == "--list") {
            noValue();
            importList = true;
            continue;
        } else if (option.Name.starts_with("-")) {
            // Comes after the known names, since it catches whatever else begins with a dash. The
            // message names the option without its value: --foo=1 is reported as '--foo'.
            throw ECommandLine(FormatText(Translate("Halvix", "unknown option %1"), {Quoted(option.Name)}));
        } else {
            throw ECommandLine(
                FormatText(Translate("Halvix", "unexpected argument %1"), {Quoted(option.Name)}));
        }
        chosen.push_back(line);
    }
    // Help comes before the checks on combinations, so --help --show --menu shows the help
    // although two actions are given.
    if (help) return {TCommandKind::Help, std::nullopt, false};
    // The same option given twice is refused as well.
    if (chosen.size() > 1) throw ECommandLine(Translate("Halvix", "give one action or option at a time"));
    if (importFrom || importList) {
        // Exactly one record or none is left here, so looking at the first is enough. With --from
        // kde --import-searches --list that record gets ImportFrom "kde" and ImportList true;
        // --list alone or beside --show is an error.
        if (chosen.empty() || chosen.front().Kind != TCommandKind::ImportSearches)
            throw ECommandLine(Translate("Halvix", "--from and --list go with --import-searches"));
        chosen.front().ImportFrom = importFrom.value_or("");
        chosen.front().ImportList = importList;
    }
    // No record means no arguments at all, and the default value stands for a plain start.
    return chosen.empty() ? TCommandLine{} : chosen.front();
}

} // namespace halvix
