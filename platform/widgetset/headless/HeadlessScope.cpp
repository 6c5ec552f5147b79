/*
 * Readies the global application for one test on construction and, on destruction, empties and
 * resets it.
 */
#include "platform/widgetset/headless/HeadlessScope.h"

namespace halvix {

THeadlessScope::THeadlessScope(bool collectErrors) {
    Application->Initialize();
    FPreviousReporter = Application->SetExceptionReporter(
        collectErrors
            ? TExceptionReporter([this](const std::string& message) { Reported.push_back(message); })
            : TExceptionReporter());
}

THeadlessScope::~THeadlessScope() {
    // Runs while WidgetSet and FInstalled still exist, since members are destroyed only after this
    // body.
    Application->DestroyComponents();
    Application->SetExceptionReporter(FPreviousReporter);
    Application->OnException = nullptr;
    Application->OnMinimize = nullptr;
    Application->OnRestore = nullptr;
    Application->Initialize();
}

} // namespace halvix
