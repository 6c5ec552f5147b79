/*
 * Translates single values between the models and Qt and keeps no state. Where the model leaves a
 * choice to Qt, the result leaves it open too: an empty optional for a colour or cursor, an unset
 * pixel size for a font. The peer base then lets the widget keep its inherited colour or cursor.
 */
#include "platform/widgetset/qt/QtConvert.h"

#include "platform/forms/CaptionExtent.h"
#include "platform/forms/Font.h"
#include "platform/forms/FontSubstitutes.h"
#include "platform/forms/Picture.h"

namespace halvix {

// The length is passed along, so a NUL inside the text does not end it.
QString ToQt(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

std::string FromQt(const QString& text) { return text.toUtf8().toStdString(); }

QRect ToQt(const TBounds& bounds) { return {bounds.Left, bounds.Top, bounds.Width, bounds.Height}; }

TBounds FromQt(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

std::optional<QColor> ToQtColor(TColor color) {
    // Values outside 24 bits, negative ones included, name no fixed colour.
    if (color < 0 || color > 0xFFFFFF) return std::nullopt;
    // Red is the lowest byte: 0xFF8000 gives red 0x00, green 0x80 and blue 0xFF, a light blue and
    // not an orange.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

namespace {
QFont::StyleHint ToQtStyleHint(TFontFamilyKind kind) {
    switch (kind) {
    case fkSans:
        return QFont::SansSerif;
    case fkSerif:
        return QFont::Serif;
    case fkMono:
        return QFont::TypeWriter;
    }
    // Reached only by a value outside the enumeration; the cases have no default.
    return QFont::AnyStyle;
}
} // namespace

// A described typeface of another platform becomes its metric twin (FontSubstitutes.h);
// the style hint lets the font matcher fall back to the same kind where it is missing.
// Qt's pixel size is the character height without leading, in the form's units: the
// device pixel ratio scales it with the rest of the window.
QFont ToQt(const TFont& font) {
    QFont result;
    if (const TFontSubstitute* substitute = FindFontSubstitute(font.Name())) {
        result.setFamily(ToQt(std::string(substitute->Installed)));
        result.setStyleHint(ToQtStyleHint(substitute->Kind));
    } else {
        result.setFamily(ToQt(font.Name()));
    }
    // Qt refuses a pixel size of zero or less; the font then keeps the application's default size.
    if (int pixels = font.PixelHeight(); pixels > 0) result.setPixelSize(pixels);
    TFontStyles style = font.Style();
    result.setBold(style.Contains(fsBold));
    result.setItalic(style.Contains(fsItalic));
    result.setUnderline(style.Contains(fsUnderline));
    result.setStrikeOut(style.Contains(fsStrikeOut));
    return result;
}

std::optional<Qt::CursorShape> ToQtCursor(TCursor cursor) {
    switch (cursor) {
    case crArrow:
        return Qt::ArrowCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    case crSizeNS:
        return Qt::SizeVerCursor;
    case crSizeWE:
        return Qt::SizeHorCursor;
    case crHSplit:
        return Qt::SplitHCursor;
    case crVSplit:
        return Qt::SplitVCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    default:
        return std::nullopt;
    }
}

QImage ToQt(const TPicture& picture) {
    if (picture.Empty()) return {};
    QImage image(picture.Width(), picture.Height(), QImage::Format_ARGB32);
    for (int y = 0; y < picture.Height(); ++y) {
        // Each row is fetched through scanLine, which knows where it starts. In Format_ARGB32 a
        // pixel is one QRgb, 0xAARRGGBB, so Pixel() has to deliver that layout with alpha not
        // premultiplied.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.Width(); ++x) line[x] = picture.Pixel(x, y);
    }
    return image;
}

QString WithoutAccelerator(const std::string& caption) { return ToQt(CaptionWithoutAccelerator(caption)); }

Qt::Alignment ToQt(TAlignment alignment) {
    switch (alignment) {
    case taLeftJustify:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case taRightJustify:
        return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter:
        return Qt::AlignCenter;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

Qt::Alignment ToQtTopAligned(TAlignment alignment) {
    // The mask drops the vertical part before the top is added: taCenter gives AlignCenter, of
    // which AlignHCenter stays, and the result is AlignHCenter | AlignTop. Without it,
    // AlignVCenter and AlignTop would both be set.
    return (ToQt(alignment) & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
}

} // namespace halvix
