// What the Wayland clipboard tests share: they run inside a headless sway session
// (tests/support/HeadlessSway.sh) and set the clipboard as another program would, with
// wl-copy; wl-paste reads it back as another program sees it.
#pragma once

#include <string>

namespace halvix {

// A file in the session's home folder (writable by the session's account).
std::string SessionFile(const std::string& name);
// Sets the clipboard with wl-copy, offering `type` (wl-copy's own choice when empty).
void CopyWithWlCopy(const std::string& bytes, const std::string& type = {});
// Selects the text (the primary selection) with wl-copy --primary.
void SelectWithWlCopy(const std::string& text);
// Empties the clipboard, or with "--primary" the selection.
void ClearWithWlCopy(const std::string& option = {});
// The clipboard's text as wl-paste gets it.
std::string PasteWithWlPaste();

} // namespace halvix
