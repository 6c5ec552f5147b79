// THeadlessScope: everything a test of forms needs, for the lifetime of one object: a
// headless widgetset installed in place of any other, the application initialised, a
// simulated user, and the errors that the application reported collected in Reported.
// On destruction the forms the application owns are destroyed and the previous
// widgetset and reporter come back.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/widgetset/headless/HeadlessUser.h"
#include "platform/widgetset/headless/HeadlessWidgetSet.h"

namespace halvix {

class THeadlessScope {
public:
    // With collectErrors, the application's reporter appends to Reported instead of
    // showing a message box.
    explicit THeadlessScope(bool collectErrors = true);
    ~THeadlessScope();
    THeadlessScope(const THeadlessScope&) = delete;
    THeadlessScope& operator=(const THeadlessScope&) = delete;

    THeadlessWidgetSet WidgetSet;
    THeadlessUser User{WidgetSet};
    std::vector<std::string> Reported;

private:
    TWidgetSetScope FInstalled{WidgetSet};
    TExceptionReporter FPreviousReporter;
};

} // namespace halvix
