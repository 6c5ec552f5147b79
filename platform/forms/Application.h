// TApplication and the one global Application: creates the forms (the first becomes the
// main form), runs the widgetset's message loop until Terminate, and is the exception
// boundary of every event the layer dispatches: Dispatch runs a handler and reports any
// error through HandleException (OnException, or the reporter: a message box by default)
// so that the program goes on. Tests replace the reporter to read what was reported.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace halvix {

class TCustomForm;
class TApplicationEventLoop;

using TExceptionEvent = std::function<void(TObject* sender, const std::exception& e)>;
// Shows an error's message to the user.
using TExceptionReporter = std::function<void(const std::string& message)>;

// Told when the application is minimised or restored (the tray icon hides the main form).
class TApplicationListener {
public:
    virtual void ApplicationMinimized() {}
    virtual void ApplicationRestored() {}

protected:
    ~TApplicationListener() = default;
};

class TApplication : public TComponent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    explicit TApplication(TComponent* aOwner);
    ~TApplication() override;

    // Prepares a run: not terminated, no main form, the main form shown at Run.
    void Initialize();
    // Creates a form of class T owned by the application; the first one made this way
    // becomes the main form. On an error reference stays nullptr and the error passes on.
    template <class T>
    void CreateForm(T*& reference) {
        reference = nullptr;
        T* form = new T(this);
        reference = form;
        FormCreated(form);
    }
    // Shows the main form unless ShowMainForm is false, then runs the message loop until
    // Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // The session ends (a termination signal, or the desktop's session manager): closes
    // the main form as "Exit" does, so that its OnClose stores what it keeps, then
    // terminates even when that close failed or was refused. From then on errors go to
    // the reporter, or to stderr instead of a message box, which nobody would answer.
    // Asked again while ending, it does nothing more.
    void EndSession() noexcept;
    bool EndingSession() const { return FEndingSession; }
    void ProcessMessages();

    TCustomForm* MainForm() const { return FMainForm; }
    bool ShowMainForm() const { return FShowMainForm; }
    void SetShowMainForm(bool value) { FShowMainForm = value; }
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& value) { FTitle = value; }
    bool Minimized() const { return FMinimized; }
    void Minimize();
    void Restore();

    // Runs an event handler; an error it raises is reported and goes no further.
    template <class F>
    void Dispatch(TObject* sender, F&& handler) noexcept {
        try {
            handler();
        } catch (...) { // the boundary: every error is reported here, then the program goes on
            HandleException(sender);
        }
    }
    // Reports the exception being handled (call it inside a catch block).
    void HandleException(TObject* sender) noexcept;
    void ShowException(const std::exception& e);
    // Replaces the reporter and gives back the previous one; an empty one restores the
    // default (the widgetset's message box).
    TExceptionReporter SetExceptionReporter(TExceptionReporter reporter);

    // A message box of the widgetset (IDOK without one).
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags);
    // Runs a task from the message loop, inside the boundary.
    void Post(std::function<void()> task);
    // Destroys the form once the events being handled are over.
    void ReleaseForm(TCustomForm* form);

    void AddListener(TApplicationListener* listener);
    void RemoveListener(TApplicationListener* listener);

    TExceptionEvent OnException;
    TNotifyEvent OnMinimize;
    TNotifyEvent OnRestore;

    void Notification(TComponent* aComponent, TOperation operation) override;

private:
    void FormCreated(TComponent* form);
    void FreeReleasedForms();
    void DefaultReport(const std::string& message);

    TCustomForm* FMainForm = nullptr;
    bool FTerminated = false;
    bool FShowMainForm = true;
    bool FMinimized = false;
    bool FEndingSession = false;
    std::string FTitle = "Halvix";
    TExceptionReporter FReporter;
    std::vector<TCustomForm*> FReleased;
    std::vector<TApplicationListener*> FListeners;
    std::vector<std::function<void()>> FPending;       // posted while no widgetset is installed
    std::unique_ptr<TApplicationEventLoop> FEventLoop; // installed for the lower layers while none is
};

// The program's application object; lives as long as the program.
extern TApplication* const Application;

} // namespace halvix
