// What a request to the running instance (a later start's command line) does with the
// launcher's window: "show" shows it; "repeat" is the tray icon's left click (the last
// search again, or the window when there is none); "menu" opens the search menu at the
// pointer, or shows the window's search page where the desktop places no popup for the
// program; "search" rebuilds the menu's entries as opening the menu does and runs the
// entry whose caption equals the request's, ignoring case, as choosing it would;
// "search-selection" runs that entry, or without a caption the search chosen last, with
// the selected text (the clipboard's when nothing is selected) in place of the
// clipboard's, or shows the window when no search was chosen.
// "add-search" appends the line to the search list unless its caption or address is there.
#pragma once

#include "app/InstanceRequest.h"

namespace halvix {

class TfrmProperties;

// Raises Exception when no search has the caption; nothing has changed then.
void RunInstanceRequest(TfrmProperties& form, const TInstanceRequest& request);

} // namespace halvix
