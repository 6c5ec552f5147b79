// The three small pictures of the persistor editor, drawn by the program itself in the
// sixteen colours of the classic palette: a form (left of the form buttons, 25 x 25), a
// sheet of values (between the button columns, 25 x 25) and a store, a disk (right of
// the file buttons, 20 x 22). Each is given as TPicture Data for the form description.
#pragma once

#include <string>

namespace halvix {

class TPicture;

void DrawFormPicture(TPicture& picture);
void DrawValuesPicture(TPicture& picture);
void DrawStorePicture(TPicture& picture);

// The picture's Data as the hex digits of a description's binary value.
std::string PictureDataHex(const TPicture& picture);

} // namespace halvix
