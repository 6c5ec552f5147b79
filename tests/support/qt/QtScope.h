// TQtScope: what a test of the Qt widgetset needs for the lifetime of one object: the
// widgetset installed (with its QApplication on the offscreen platform), the application
// initialised, and its error reports collected in Reported unless the test wants the real
// message box. Pump() lets Qt deliver what is waiting, as the message loop would.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/widgetset/qt/QtWidgetSet.h"

namespace halvix {

class TQtScope {
public:
    explicit TQtScope(bool collectErrors = true);
    ~TQtScope();
    TQtScope(const TQtScope&) = delete;
    TQtScope& operator=(const TQtScope&) = delete;

    // Delivers the waiting window-system events, posted events and the tasks they post.
    void Pump();

    TQtWidgetSet WidgetSet;
    std::vector<std::string> Reported;

private:
    TWidgetSetScope FInstalled{WidgetSet};
    TExceptionReporter FPreviousReporter;
};

} // namespace halvix
