// Conversions between the models' value types and Qt's: UTF-8 text, bounds, colours
// (0x00BBGGRR as on the original platform), fonts, cursors and pictures, and captions
// whose '&' marks an accelerator.
#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <optional>
#include <string>

#include "platform/forms/FormTypes.h"

namespace halvix {

class TFont;
class TPicture;

QString ToQt(const std::string& text);
std::string FromQt(const QString& text);
QRect ToQt(const TBounds& bounds);
TBounds FromQt(const QRect& rect);

// The colour, or nothing for clDefault and the system colours (the widget's own then).
std::optional<QColor> ToQtColor(TColor color);
QFont ToQt(const TFont& font);
// The shape of a cursor, or nothing for crDefault (the widget's own then).
std::optional<Qt::CursorShape> ToQtCursor(TCursor cursor);
// An ARGB32 image of the picture's pixels; a null image for an empty picture.
QImage ToQt(const TPicture& picture);
// The caption without its accelerator marks: "&&" shows one '&', a single '&' nothing.
QString WithoutAccelerator(const std::string& caption);
Qt::Alignment ToQt(TAlignment alignment);
// The alignment of a label's text: the chosen horizontal one, starting at the top.
Qt::Alignment ToQtTopAligned(TAlignment alignment);

} // namespace halvix
