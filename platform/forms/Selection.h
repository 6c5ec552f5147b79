// SelectedText(): the primary selection, the text selected last anywhere on the desktop,
// which a program may read without the user copying it, through the installed widgetset.
#pragma once

#include <string>

namespace halvix {

// The selected text up to its first NUL; empty when nothing is selected, no widgetset is
// installed, or the desktop does not let this program read the selection.
std::string SelectedText();

} // namespace halvix
