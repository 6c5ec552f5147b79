#include "app/InstanceRequest.h"

namespace halvix {

namespace {
constexpr std::string_view SearchPrefix = "search ";
constexpr std::string_view SelectionLine = "search-selection";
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
    }
    return "show\n";
}

std::optional<TInstanceRequest> DecodeRequest(std::string_view line) {
    if (line == "show") return TInstanceRequest{TInstanceAction::Show, {}};
    if (line == "repeat") return TInstanceRequest{TInstanceAction::Repeat, {}};
    if (line == "menu") return TInstanceRequest{TInstanceAction::Menu, {}};
    if (line.starts_with(SearchPrefix) && line.size() > SearchPrefix.size())
        return TInstanceRequest{TInstanceAction::Search, std::string(line.substr(SearchPrefix.size()))};
    if (line == SelectionLine) return TInstanceRequest{TInstanceAction::SearchSelection, {}};
    if (line.starts_with(SelectionLine) && line.size() > SelectionLine.size() + 1 &&
        line[SelectionLine.size()] == ' ')
        return TInstanceRequest{TInstanceAction::SearchSelection,
                                std::string(line.substr(SelectionLine.size() + 1))};
    return std::nullopt;
}

} // namespace halvix
