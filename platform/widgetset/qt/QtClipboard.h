// The desktop clipboard as plain text: reading gives the text as stored (the model cuts it
// at the first NUL), or nothing when the clipboard holds no text; writing replaces every
// format the clipboard held with the text alone. On Wayland the text is read through the
// compositor's data-control protocol where it offers one, because QClipboard shows a
// program without keyboard focus (one in the tray) a stale clipboard or none; elsewhere,
// and where the compositor offers no data-control (GNOME), through QClipboard.
#pragma once

#include <optional>
#include <string>

namespace halvix {

std::optional<std::string> QtClipboardText();
void SetQtClipboardText(const std::string& text);

// The type that marks the clipboard data this process placed: a data-control read must not
// wait for this process's own answer, which the GUI thread gives only once it is free.
const std::string& OwnClipboardMarker();

} // namespace halvix
