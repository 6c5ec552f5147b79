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
    explicit TQtLoopWatch(QObject* object) : Object(object) {}
    ~TQtLoopWatch() override {
        if (!Object) return;
        Object->disconnect();
        if (auto* notifier = qobject_cast<QSocketNotifier*>(Object.data())) notifier->setEnabled(false);
        if (auto* timer = qobject_cast<QTimer*>(Object.data())) timer->stop();
        Object->deleteLater();
    }

private:
    QPointer<QObject> Object;
};

} // namespace

std::unique_ptr<TLoopWatch> QtWatchReadable(QObject& Owner, int Fd, std::function<void()> Ready) {
    auto* notifier = new QSocketNotifier(Fd, QSocketNotifier::Read, &Owner);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [ready = std::move(Ready)] { Application->Dispatch(nullptr, ready); });
    return std::make_unique<TQtLoopWatch>(notifier);
}

std::unique_ptr<TLoopWatch> QtStartTimer(QObject& Owner, int Milliseconds, std::function<void()> Task) {
    auto* timer = new QTimer(&Owner);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [task = std::move(Task)] { Application->Dispatch(nullptr, task); });
    timer->start(std::max(Milliseconds, 0));
    return std::make_unique<TQtLoopWatch>(timer);
}

} // namespace halvix
