// TClipboard and Clipboard(): the desktop clipboard as plain text, through the installed
// widgetset. Reading gives the text up to its first NUL, or the empty text when the
// clipboard holds no text; writing empties every format and places the text.
#pragma once

#include <string>

#include "platform/core/Persistent.h"

namespace halvix {

class TClipboard : public TPersistent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    std::string AsText() const;
    void SetAsText(const std::string& value);
    // Whether the clipboard holds text at all (a picture alone is no text).
    bool HasText() const;
};

TClipboard& Clipboard();

} // namespace halvix
