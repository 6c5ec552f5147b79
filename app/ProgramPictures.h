// The launcher's pictures, drawn by the program itself in the sixteen colours of the
// classic palette: the program icon (32 x 32: a magnifying glass over a sheet of text),
// which serves the window, the tray and the search image, and the small clipboard
// picture (12 x 15) beside the history box.
#pragma once

namespace halvix {

class TPicture;

void DrawProgramIcon(TPicture& picture);
void DrawClipboardPicture(TPicture& picture);

} // namespace halvix
