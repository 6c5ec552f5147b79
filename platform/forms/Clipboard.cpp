/*
 * Reads and writes the widgetset's clipboard, or a text held in the process while no widgetset is
 * installed.
 */
#include "platform/forms/Clipboard.h"

#include <optional>

#include "platform/forms/WidgetSet.h"

namespace halvix {

// clang-format off
HALVIX_PUBLISHED(TClipboard, TPersistent,
    Property("AsText", &TClipboard::AsText, &TClipboard::SetAsText));
// clang-format on

namespace {
// The clipboard while no widgetset is installed.
std::optional<std::string>& LocalText() {
    // Empty until the first write, so "no text" stays distinct from a stored empty string, for
    // which HasText is true.
    static std::optional<std::string> text;
    return text;
}

std::optional<std::string> StoredText() {
    TWidgetSet* ws = WidgetSet();
    return ws ? ws->ClipboardText() : LocalText();
}
} // namespace

std::string TClipboard::AsText() const {
    std::optional<std::string> text = StoredText();
    if (!text) return {};
    // Without a NUL, find gives npos and substr takes the whole text; a NUL at position 2 leaves
    // two characters.
    return text->substr(0, text->find('\0'));
}

void TClipboard::SetAsText(const std::string& value) {
    if (TWidgetSet* ws = WidgetSet())
        ws->SetClipboardText(value);
    else
        LocalText() = value;
}

bool TClipboard::HasText() const { return StoredText().has_value(); }

TClipboard& Clipboard() {
    static TClipboard clipboard;
    return clipboard;
}

} // namespace halvix
