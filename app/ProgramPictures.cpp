/*
 * Paints each picture into a local TPicture of fixed size and assigns it to the caller's picture
 * as the last step. Later shapes cover earlier ones, so the order of the drawing calls decides
 * what stays visible.
 */
#include "app/ProgramPictures.h"

#include <cmath>

#include "platform/forms/Picture.h"

namespace halvix {

namespace {

// The colours used, from the sixteen-colour palette (opaque ARGB).
constexpr uint32_t Black = 0xFF000000;
constexpr uint32_t Maroon = 0xFF800000;
constexpr uint32_t Navy = 0xFF000080;
constexpr uint32_t Olive = 0xFF808000;
constexpr uint32_t Gray = 0xFF808080;
constexpr uint32_t Silver = 0xFFC0C0C0;
constexpr uint32_t Yellow = 0xFFFFFF00;
constexpr uint32_t Aqua = 0xFF00FFFF;
constexpr uint32_t White = 0xFFFFFFFF;

void DrawSheet(TPicture& p) {
    p.FillRect(3, 2, 18, 24, Gray);
    p.FillRect(4, 3, 16, 22, White);
    // Rows 6, 9, 12, 15, 18 and 21: even ones are 12 wide, odd ones 9, so the longest ends at x =
    // 17, inside the white.
    for (int y = 6; y <= 21; y += 3) p.FillRect(6, y, y % 2 ? 9 : 12, 1, Navy);
}

// A ring of colour Rim around a lens of colour Glass, centred at (cx, cy).
void DrawLens(TPicture& p, double cx, double cy, double radius) {
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) {
            double d = std::hypot(x - cx, y - cy);
            // With radius 7.5 the glass reaches 5.5 from the centre and the rim takes the rest.
            // The highlight lies up and left: pixel (12, 13) gives -3.5 - 2.5 = -6, so it is
            // white.
            if (d <= radius - 2)
                p.SetPixel(x, y, (x - cx) + (y - cy) < -4 ? White : Aqua);
            else if (d <= radius)
                p.SetPixel(x, y, Black);
        }
}

void DrawHandle(TPicture& p) {
    // Starts on the rim, so it must follow the lens; the last step covers x 28 to 30, still inside
    // the 32 pixels.
    for (int i = 0; i < 9; ++i) {
        int x = 20 + i, y = 20 + i;
        p.FillRect(x, y, 3, 2, i < 2 ? Gray : Maroon);
        p.SetPixel(x + 2, y + 1, Black);
    }
}

} // namespace

void DrawProgramIcon(TPicture& picture) {
    TPicture p;
    p.SetSize(32, 32);
    DrawSheet(p);
    DrawLens(p, 15.5, 15.5, 7.5);
    DrawHandle(p);
    picture.Assign(&p);
}

void DrawClipboardPicture(TPicture& picture) {
    TPicture p;
    p.SetSize(12, 15);
    p.FillRect(0, 1, 12, 14, Maroon); // the board
    p.FillRect(1, 2, 10, 12, Olive);
    p.FillRect(2, 3, 8, 11, White); // the paper
    for (int y = 6; y <= 12; y += 2) p.FillRect(3, y, y == 12 ? 4 : 6, 1, Black);
    p.FillRect(4, 0, 4, 3, Silver); // the clip
    p.FillRect(5, 0, 2, 1, Gray);
    p.SetPixel(4, 2, Yellow);
    picture.Assign(&p);
}

} // namespace halvix
