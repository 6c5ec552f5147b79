// The Qt application object and the message loops of the Qt widgetset. TQtApplication is
// the QApplication that the widgetset makes when the program has none: every event it
// delivers runs inside the application's exception boundary, so no error crosses Qt's
// event loop. TQtEventLoop runs the program's loop and the modal loops until their end
// condition holds, waking up when Terminate is asked from anywhere.
#pragma once

#include <QApplication>
#include <functional>

namespace halvix {

class TQtApplication : public QApplication {
public:
    TQtApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;

protected:
    // The session manager's "die" arrives as a quit event: the program ends as "Exit"
    // does, instead of Qt closing the visible windows only.
    bool event(QEvent* event) override;
};

class TQtEventLoop {
public:
    // Dispatches events until Terminate.
    void Run();
    void Terminate();
    // Dispatches events until done() holds (asked after each batch of events).
    void RunUntil(const std::function<bool()>& done);
    // Dispatches the events that are waiting, and the tasks they post, then returns.
    void ProcessMessages();
    // Runs a task later from the loop, inside the exception boundary.
    void Post(std::function<void()> task);
    bool Terminated() const { return FTerminateRequested; }

private:
    bool FTerminateRequested = false;
};

} // namespace halvix
