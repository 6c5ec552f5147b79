// Drawing the editor's pictures with filled rectangles of the sixteen classic colours.
#include "persistor/EditorPictures.h"

#include <cstdint>

#include "platform/forms/Picture.h"

namespace halvix {

namespace {

// The classic sixteen-colour palette, opaque ARGB.
constexpr uint32_t Black = 0xFF000000, Maroon = 0xFF800000, Navy = 0xFF000080, Gray = 0xFF808080,
                   Silver = 0xFFC0C0C0, Teal = 0xFF008080, Yellow = 0xFFFFFF00, White = 0xFFFFFFFF;

// A rectangle with a one-pixel border of another colour.
void Box(TPicture& p, int x, int y, int w, int h, uint32_t border, uint32_t fill) {
    p.FillRect(x, y, w, h, border);
    p.FillRect(x + 1, y + 1, w - 2, h - 2, fill);
}

} // namespace

void DrawFormPicture(TPicture& picture) {
    picture.SetSize(25, 25);
    Box(picture, 1, 3, 23, 19, Black, Silver);
    picture.FillRect(2, 4, 21, 3, Navy);       // caption bar
    picture.FillRect(19, 5, 3, 1, White);      // close box
    Box(picture, 4, 9, 12, 4, Gray, White);    // an edit
    Box(picture, 4, 15, 12, 4, Gray, White);   // another
    Box(picture, 17, 15, 5, 4, Black, Silver); // a button
}

void DrawValuesPicture(TPicture& picture) {
    picture.SetSize(25, 25);
    Box(picture, 4, 1, 17, 23, Black, White); // the sheet
    for (int y = 4; y <= 19; y += 3) {
        picture.FillRect(6, y, 5, 1, Navy);            // a path
        picture.FillRect(11, y, 1, 1, Maroon);         // "="
        picture.FillRect(12, y, 6 - (y % 4), 1, Gray); // its value
    }
}

void DrawStorePicture(TPicture& picture) {
    picture.SetSize(20, 22);
    Box(picture, 1, 2, 18, 19, Black, Teal);  // the disk
    Box(picture, 5, 2, 10, 7, Black, Silver); // the shutter
    picture.FillRect(11, 3, 2, 5, Teal);
    Box(picture, 4, 11, 12, 9, Black, White); // the label
    picture.FillRect(6, 13, 8, 1, Gray);
    picture.FillRect(6, 16, 6, 1, Gray);
    picture.FillRect(16, 3, 2, 2, Yellow); // the write-protect notch
}

std::string PictureDataHex(const TPicture& picture) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char byte : picture.Data()) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

} // namespace halvix
