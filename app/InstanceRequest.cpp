#include "app/InstanceRequest.h"

namespace halvix {

namespace {
constexpr std::string_view SearchPrefix = "search ";
}

std::string EncodeRequest(const TInstanceRequest& Request) {
    switch (Request.Action) {
    case TInstanceAction::Show:
        return "show\n";
    case TInstanceAction::Repeat:
        return "repeat\n";
    case TInstanceAction::Menu:
        return "menu\n";
    case TInstanceAction::Search:
        return std::string(SearchPrefix) + Request.Caption + "\n";
    }
    return "show\n";
}

std::optional<TInstanceRequest> DecodeRequest(std::string_view Line) {
    if (Line == "show") return TInstanceRequest{TInstanceAction::Show, {}};
    if (Line == "repeat") return TInstanceRequest{TInstanceAction::Repeat, {}};
    if (Line == "menu") return TInstanceRequest{TInstanceAction::Menu, {}};
    if (Line.starts_with(SearchPrefix) && Line.size() > SearchPrefix.size())
        return TInstanceRequest{TInstanceAction::Search, std::string(Line.substr(SearchPrefix.size()))};
    return std::nullopt;
}

} // namespace halvix
