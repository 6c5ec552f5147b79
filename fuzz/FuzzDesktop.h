// What the form fuzz targets share: a headless desktop (the widgetset installed for the
// whole run, errors reported to nobody), a registry hive of the run's own, and the checks
// that whatever was applied left every top-level form on the desktop.
#pragma once

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/ScreenBounds.h"
#include "platform/widgetset/headless/HeadlessWidgetSet.h"

namespace halvix::fuzz {

inline void Check(bool condition) {
    if (!condition) std::abort();
}

struct TFuzzDesktop {
    THeadlessWidgetSet WidgetSet;
    TWidgetSetScope Installed{WidgetSet};

    TFuzzDesktop() {
        char folder[] = "/tmp/halvix-fuzz-XXXXXX";
        Check(::mkdtemp(folder) != nullptr);
        ::setenv("HALVIX_REGISTRY", (std::string(folder) + "/registry.db").c_str(), 1);
        Application->Initialize();
        // A stored value that does not convert is a clear error, reported as designed.
        Application->SetExceptionReporter([](const std::string&) {});
    }
};

// The form lies where KeepOnScreen puts it: sides within the desktop, a strip inside it.
inline void CheckOnDesktop(const TCustomForm& form, const TBounds& desktop) {
    TBounds b = form.BoundsRect();
    Check(b.Width >= 0 && b.Width <= desktop.Width);
    Check(b.Height >= 0 && b.Height <= desktop.Height);
    Check(KeepOnScreen(b, b, desktop) == b);
}

// The fuzzed bytes as value-list text: "\x01" stands for a line break, so that short
// inputs reach many lines.
inline std::string ValueListText(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    for (char& c : text)
        if (c == '\x01') c = '\n';
    return text;
}

} // namespace halvix::fuzz
