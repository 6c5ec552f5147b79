#include "platform/widgetset/qt/QtFocusMoment.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRasterWindow>
#include <QTimer>

namespace halvix {

namespace {
// Rounds of event delivery after the focus came: the compositor sends the selections with
// it, and Qt takes them in as it delivers the events that follow.
constexpr int SettleRounds = 4;
constexpr QEventLoop::ProcessEventsFlags Waiting =
    QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers;
} // namespace

TQtFocusMoment::TQtFocusMoment(std::chrono::milliseconds wait) {
    if (QGuiApplication::focusWindow()) return;
    // A window is mapped once it has drawn; a raster window draws by itself.
    auto* window = new QRasterWindow;
    FWindow.reset(window);
    window->setFlags(Qt::Window | Qt::FramelessWindowHint);
    window->setTitle(QStringLiteral("Halvix"));
    window->resize(1, 1);
    window->show();
    window->requestActivate();
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(wait);
    // The user's input and the program's sockets (its requests, D-Bus) wait meanwhile, so
    // that nothing else the program does starts inside a read; the compositor's events
    // come to Qt as posted events. The wait ends with the focus or at the deadline.
    while (QGuiApplication::focusWindow() != window && deadline.isActive())
        QCoreApplication::processEvents(Waiting | QEventLoop::WaitForMoreEvents);
    for (int round = 0; round < SettleRounds && Focused(); ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(Waiting);
    }
}

TQtFocusMoment::~TQtFocusMoment() {
    if (FWindow) FWindow->hide();
}

bool TQtFocusMoment::Focused() const { return QGuiApplication::focusWindow() != nullptr; }

} // namespace halvix
