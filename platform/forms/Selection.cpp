/*
 * Fetches the selection from the installed widgetset and cuts it at the first NUL.
 */
#include "platform/forms/Selection.h"

#include <optional>

#include "platform/forms/WidgetSet.h"

namespace halvix {

std::string SelectedText() {
    TWidgetSet* ws = WidgetSet();
    std::optional<std::string> text = ws ? ws->SelectionText() : std::nullopt;
    if (!text) return {};
    // Without a NUL, find gives npos and substr keeps everything.
    return text->substr(0, text->find('\0'));
}

} // namespace halvix
