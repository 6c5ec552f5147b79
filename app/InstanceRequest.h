// What a later start of Halvix asks the running instance to do, and how it travels through
// the instance's socket: one line, "show", "repeat", "menu", "search " and a caption, or
// "search-selection", alone or followed by " " and a caption.
// "add-search " and a line for the search list (an import sends one request per line).
// The running instance answers a line it took with "ok", any other with "error".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace halvix {

enum class TInstanceAction { Show, Repeat, Menu, Search, SearchSelection, AddSearch };

struct TInstanceRequest {
    TInstanceAction Action = TInstanceAction::Show;
    // The search's caption: for Search; for SearchSelection, empty for the menu's default
    // entry.
    std::string Caption;
    std::string Line = {}; // for AddSearch: caption "=" address, no control character
    bool operator==(const TInstanceRequest&) const = default;
};

// The longest request line, its line feed included; a longer caption is refused when the
// command line is read. An imported search's line (an address of up to 8 KiB) fits.
inline constexpr std::size_t MaxRequestLength = 16384;
inline constexpr char RequestTaken[] = "ok\n";
inline constexpr char RequestRefused[] = "error\n";

// The request's line, with its line feed.
std::string EncodeRequest(const TInstanceRequest& request);
// A line without its line feed; nothing when it is no request.
std::optional<TInstanceRequest> DecodeRequest(std::string_view line);

} // namespace halvix
