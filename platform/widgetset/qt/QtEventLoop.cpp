/*
 * Runs Qt's events inside the application's Dispatch and gives the program its main loop. Run
 * spins RunUntil until Terminate sets the flag; Post queues work for a later round.
 */
#include "platform/widgetset/qt/QtEventLoop.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

#include "platform/forms/Application.h"

namespace halvix {

bool TQtApplication::notify(QObject* receiver, QEvent* event) {
    bool result = false;
    // result stays false when an exception that Dispatch contains cuts the handling short.
    Application->Dispatch(nullptr, [&] { result = QApplication::notify(receiver, event); });
    return result;
}

bool TQtApplication::event(QEvent* event) {
    if (event->type() != QEvent::Quit) return QApplication::event(event);
    // Qt's own handling, which would end its event loop, is bypassed: EndSession decides.
    Application->EndSession();
    return true;
}

void TQtEventLoop::Run() {
    // Cleared so that the loop can run again after an earlier Terminate.
    FTerminateRequested = false;
    RunUntil([this] { return FTerminateRequested; });
}

void TQtEventLoop::Terminate() {
    FTerminateRequested = true;
    // A message box waiting for an answer would keep the program from ending.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) box->reject();
    // RunUntil tests its condition only between rounds and may be asleep waiting for events; the
    // flag alone would not wake it.
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

void TQtEventLoop::RunUntil(const std::function<bool()>& done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void TQtEventLoop::ProcessMessages() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TQtEventLoop::Post(std::function<void()> task) {
    // Queued, so the task does not run inside Post, even when called from the GUI thread.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [task = std::move(task)] { Application->Dispatch(nullptr, task); },
        Qt::QueuedConnection);
}

} // namespace halvix
