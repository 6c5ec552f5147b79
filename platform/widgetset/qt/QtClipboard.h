// The desktop clipboard through QClipboard, as plain text: reading gives the text as
// stored (the model cuts it at the first NUL), or nothing when the clipboard holds no
// text; writing replaces every format the clipboard held with the text alone.
#pragma once

#include <optional>
#include <string>

namespace halvix {

std::optional<std::string> QtClipboardText();
void SetQtClipboardText(const std::string& text);

} // namespace halvix
