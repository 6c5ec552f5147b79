#include "tests/support/qt/QtScope.h"

#include <QCoreApplication>

namespace halvix {

TQtScope::TQtScope(bool collectErrors) {
    Application->Initialize();
    FPreviousReporter = Application->SetExceptionReporter(
        collectErrors
            ? TExceptionReporter([this](const std::string& message) { Reported.push_back(message); })
            : TExceptionReporter());
}

TQtScope::~TQtScope() {
    Application->DestroyComponents();
    Application->SetExceptionReporter(FPreviousReporter);
    Application->Initialize();
    Pump();
}

// Each round may post what the next one delivers (a window's geometry report follows its
// geometry change); a few rounds settle every chain the widgetset starts.
void TQtScope::Pump() {
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace halvix
