// The descriptor watches and timers of the Qt widgetset: a QSocketNotifier or a
// single-shot QTimer whose callback runs inside the application's exception boundary.
// Ending one from inside its own callback is safe: Qt deletes the object once the
// callback has returned.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "platform/forms/WidgetSet.h"

namespace halvix {

// owner: the parent of the Qt object, so that what is left is deleted with it.
std::unique_ptr<TLoopWatch> QtWatchReadable(QObject& owner, int fd, std::function<void()> ready);
std::unique_ptr<TLoopWatch> QtStartTimer(QObject& owner, int milliseconds, std::function<void()> task);

} // namespace halvix
