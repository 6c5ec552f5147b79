// TDataControlClipboard: the Wayland clipboard and primary selection read through the
// data-control protocol (ext_data_control_manager_v1, else zwlr_data_control_manager_v1) on
// a connection of its own. That connection has no surface and needs no keyboard focus, so a
// program in the tray reads the text the user copied or selected last, which the toolkit
// shows only to a focused window. Each read connects, takes the seat's current selection
// and reads its text through a pipe. Every wait is bounded by the timeout; a huge text is
// read in linear time.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/core/Exception.h"

namespace halvix {

// The clipboard's text could not be read (its owner or the compositor stayed silent, or
// the connection broke while reading).
class EClipboardException : public Exception {
public:
    using Exception::Exception;
};

// Which of a seat's selections: the clipboard (what was copied) or the primary selection
// (what was selected last).
enum class TSeatSelection { Clipboard, Primary };

struct TDataControlSelection {
    enum class TKind {
        Unavailable, // no Wayland display, it offers no data-control, or (for the primary
                     // selection) only a version without it: use another way
        NoText,      // the clipboard is empty or holds no text
        Marked,      // the selection offers the marker type: it is the reader's own, not read
        Text,
    };
    TKind Kind = TKind::Unavailable;
    std::string Text;
    // The types the clipboard's owner offers, in its order.
    std::vector<std::string> MimeTypes;
};

class TDataControlClipboard {
public:
    explicit TDataControlClipboard(std::chrono::milliseconds timeout = std::chrono::seconds(2));

    // Reads a selection of the first seat of the display WAYLAND_DISPLAY names. A
    // selection that offers `marker` (when not empty) is reported as Marked without a read:
    // its owner may be the caller's own thread, which cannot answer while it waits here.
    TDataControlSelection Read(const std::string& marker = {},
                               TSeatSelection which = TSeatSelection::Clipboard) const;
    TDataControlSelection Read(const std::string& display, const std::string& marker,
                               TSeatSelection which) const;

    // The text types in the order they are preferred; "STRING" is Latin-1, the rest UTF-8.
    static const std::vector<std::string>& TextTypes();

private:
    std::chrono::milliseconds FTimeout;
};

} // namespace halvix
