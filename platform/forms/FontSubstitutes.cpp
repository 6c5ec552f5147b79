#include "platform/forms/FontSubstitutes.h"

#include "platform/core/TextCompare.h"

namespace halvix {

namespace {

// Liberation Sans, Serif and Mono (Debian's fonts-liberation) share the advance widths of
// Arial, Times New Roman and Courier New. The classic dialog fonts have no twin here;
// Liberation Sans is the nearest, and captions sized for them fit it at their pixel height.
const TFontSubstitute Table[] = {
    {"MS Sans Serif", "Liberation Sans", fkSans},
    {"Microsoft Sans Serif", "Liberation Sans", fkSans},
    {"MS Shell Dlg", "Liberation Sans", fkSans},
    {"MS Shell Dlg 2", "Liberation Sans", fkSans},
    {"Tahoma", "Liberation Sans", fkSans},
    {"Arial", "Liberation Sans", fkSans},
    {"Helvetica", "Liberation Sans", fkSans},
    {"Arial Narrow", "Liberation Sans Narrow", fkSans},
    {"Times New Roman", "Liberation Serif", fkSerif},
    {"MS Serif", "Liberation Serif", fkSerif},
    {"Times", "Liberation Serif", fkSerif},
    {"Courier New", "Liberation Mono", fkMono},
    {"Courier", "Liberation Mono", fkMono},
    {"Fixedsys", "Liberation Mono", fkMono},
    {"Lucida Console", "Liberation Mono", fkMono},
};

} // namespace

std::span<const TFontSubstitute> FontSubstitutes() { return Table; }

const TFontSubstitute* FindFontSubstitute(const std::string& described) {
    for (const TFontSubstitute& entry : Table)
        if (SameText(entry.Described, described)) return &entry;
    return nullptr;
}

} // namespace halvix
