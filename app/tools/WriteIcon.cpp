// Writes the program icon, as the program draws it, to a PNG file at a given size (pixels
// are enlarged, never smoothed), for the desktop's icon theme.
// Usage: halvix-icon <size> <file.png>
#include <QImage>
#include <cstdio>
#include <string>

#include "app/ProgramPictures.h"
#include "platform/forms/Picture.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: halvix-icon <size> <file.png>\n");
        return 2;
    }
    const int size = std::stoi(argv[1]);
    halvix::TPicture icon;
    halvix::DrawProgramIcon(icon);
    QImage image(icon.Width(), icon.Height(), QImage::Format_ARGB32);
    for (int y = 0; y < icon.Height(); ++y)
        for (int x = 0; x < icon.Width(); ++x) image.setPixel(x, y, icon.Pixel(x, y));
    if (!image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(argv[2], "PNG")) {
        std::fprintf(stderr, "halvix-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
