/*
 * Translates requests to and from the one-line text form in which they are passed on.
 * EncodeRequest and DecodeRequest mirror each other and share the prefixes, so a new action needs
 * a branch in both. Encoding checks nothing, while decoding returns nothing for a line it does not
 * know.
 */
#include "app/InstanceRequest.h"

namespace halvix {

namespace {
// The space belongs to the prefix, which keeps "search-selection" from being read as a search.
constexpr std::string_view SearchPrefix = "search ";
constexpr std::string_view SelectionLine = "search-selection";

constexpr std::string_view AddSearchPrefix = "add-search ";

// A line of the search list: a caption, "=", an address, and nothing that breaks a line.
bool IsSearchLine(std::string_view line) {
    for (char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    std::size_t eq = line.find('=');
    // Both sides of the first "=" must hold something: "a=b" passes, "=b" and "a=" do not.
    return eq != std::string_view::npos && eq > 0 && eq + 1 < line.size();
}
} // namespace

std::string EncodeRequest(const TInstanceRequest& request) {
    switch (request.Action) {
    case TInstanceAction::Show:
        return "show\n";
    case TInstanceAction::Repeat:
        return "repeat\n";
    case TInstanceAction::Menu:
        return "menu\n";
    case TInstanceAction::Search:
        return std::string(SearchPrefix) + request.Caption + "\n";
    case TInstanceAction::SearchSelection:
        if (request.Caption.empty()) return std::string(SelectionLine) + "\n";
        return std::string(SelectionLine) + " " + request.Caption + "\n";
    case TInstanceAction::AddSearch:
        return std::string(AddSearchPrefix) + request.Line + "\n";
    }
    return "show\n";
}

// Expects the line without the line feed that EncodeRequest adds; "show\n" would not match.
std::optional<TInstanceRequest> DecodeRequest(std::string_view line) {
    if (line == "show") return TInstanceRequest{TInstanceAction::Show, {}};
    if (line == "repeat") return TInstanceRequest{TInstanceAction::Repeat, {}};
    if (line == "menu") return TInstanceRequest{TInstanceAction::Menu, {}};
    if (line.starts_with(SearchPrefix) && line.size() > SearchPrefix.size())
        return TInstanceRequest{TInstanceAction::Search, std::string(line.substr(SearchPrefix.size()))};
    if (line == SelectionLine) return TInstanceRequest{TInstanceAction::SearchSelection, {}};
    // The extra one counts the space, so "search-selection " with no caption after it is refused.
    if (line.starts_with(SelectionLine) && line.size() > SelectionLine.size() + 1 &&
        line[SelectionLine.size()] == ' ')
        return TInstanceRequest{TInstanceAction::SearchSelection,
                                std::string(line.substr(SelectionLine.size() + 1))};
    if (line.starts_with(AddSearchPrefix) && IsSearchLine(line.substr(AddSearchPrefix.size())))
        return TInstanceRequest{
            TInstanceAction::AddSearch, {}, std::string(line.substr(AddSearchPrefix.size()))};
    return std::nullopt;
}

} // namespace halvix
