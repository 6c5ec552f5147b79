/*
 * Wraps a Qt notifier or timer in a TLoopWatch whose lifetime is that of the watch: destroying the
 * handle ends the callbacks. The Qt object belongs to its owner as a child, so either side may go
 * first.
 */
#include "platform/widgetset/qt/QtLoopWatch.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>

#include "platform/forms/Application.h"

namespace halvix {

namespace {

// Holds the Qt object while the watch lives; the object may already be gone with its
// owner when the widgetset went first.
class TQtLoopWatch : public TLoopWatch {
public:
    explicit TQtLoopWatch(QObject* object) : FObject(object) {}
    ~TQtLoopWatch() override {
        if (!FObject) return;
        // The signals are cut first, so no callback starts from here on. The object itself lives
        // until the loop deletes it, so it is also switched off now and does not keep watching the
        // descriptor or counting.
        FObject->disconnect();
        if (auto* notifier = qobject_cast<QSocketNotifier*>(FObject.data())) notifier->setEnabled(false);
        if (auto* timer = qobject_cast<QTimer*>(FObject.data())) timer->stop();
        FObject->deleteLater();
    }

private:
    QPointer<QObject> FObject;
};

} // namespace

std::unique_ptr<TLoopWatch> QtWatchReadable(QObject& owner, int fd, std::function<void()> ready) {
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, &owner);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [ready = std::move(ready)] { Application->Dispatch(nullptr, ready); });
    return std::make_unique<TQtLoopWatch>(notifier);
}

std::unique_ptr<TLoopWatch> QtStartTimer(QObject& owner, int milliseconds, std::function<void()> task) {
    auto* timer = new QTimer(&owner);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [task = std::move(task)] { Application->Dispatch(nullptr, task); });
    // A negative delay becomes 0, which fires as soon as the loop runs again.
    timer->start(std::max(milliseconds, 0));
    return std::make_unique<TQtLoopWatch>(timer);
}

} // namespace halvix
