/*
 * Creates the global Application and carries control between the program, the widgetset and the
 * error reporter. CreateForm hands a new form to FormCreated, Run shows the main form and enters
 * the widgetset's loop, and Terminate ends it. Post wraps a task in Dispatch and queues it with
 * the widgetset, or in FPending until ProcessMessages drains it. ReleaseForm relies on Post to put
 * off a delete, and Notification takes destroyed forms out of FMainForm and FReleased.
 */
#include "platform/forms/Application.h"

#include <algorithm>
#include <cstdio>

#include "platform/forms/ApplicationEventLoop.h"
#include "platform/forms/Form.h"
#include "platform/forms/WidgetSet.h"

namespace halvix {

HALVIX_PUBLISHED(TApplication, TComponent);

TApplication* const Application = new TApplication(nullptr);

TApplication::TApplication(TComponent* aOwner) : TComponent(aOwner) {
    // The first application serves the loop of the lower layers (browser servers).
    auto loop = std::make_unique<TApplicationEventLoop>(*this);
    // InstallEventLoop gives back the loop it replaced. If there was one, it is put back and the
    // new loop dies with this constructor; FEventLoop then stays null, which tells the destructor
    // that there is nothing to uninstall.
    if (TEventLoop* previous = InstallEventLoop(loop.get()))
        InstallEventLoop(previous);
    else
        FEventLoop = std::move(loop);
}

TApplication::~TApplication() {
    if (FEventLoop) InstallEventLoop(nullptr);
    // Done in the body, while the members and this class's Notification still exist for the owned
    // components to reach.
    DestroyComponents();
}

void TApplication::Initialize() {
    FTerminated = false;
    FShowMainForm = true;
    FMinimized = false;
    FEndingSession = false;
    FMainForm = nullptr;
}

void TApplication::FormCreated(TComponent* form) {
    auto* customForm = dynamic_cast<TCustomForm*>(form);
    // Components that are not forms, and forms after the first, leave the main form as it is.
    if (FMainForm || !customForm) return;
    FMainForm = customForm;
    customForm->HandleNeeded();
}

void TApplication::Run() {
    if (FMainForm && FShowMainForm) {
        if (FMainForm->WindowState() == wsMinimized)
            Minimize();
        else
            FMainForm->Show();
    }
    TWidgetSet* ws = WidgetSet();
    // Terminate may have been called while the forms were created or shown; the loop is then not
    // entered.
    if (ws && !FTerminated) ws->Run();
}

void TApplication::Terminate() {
    FTerminated = true;
    if (TWidgetSet* ws = WidgetSet()) ws->Terminate();
}

void TApplication::EndSession() noexcept {
    if (FEndingSession) return;
    FEndingSession = true;
    // Dispatch lets no exception out, so Terminate below is reached whatever Close does. The
    // pointer is captured by value, since FMainForm may become null during the close.
    if (TCustomForm* form = FMainForm) Dispatch(form, [form] { form->Close(); });
    Terminate();
}

void TApplication::ProcessMessages() {
    if (TWidgetSet* ws = WidgetSet()) return ws->ProcessMessages();
    // Without a widgetset the posted tasks wait here; tasks may post more.
    while (!FPending.empty()) {
        // The task leaves the queue before it runs: it may post more, which can move the vector's
        // storage, or call ProcessMessages itself, which must not run it twice.
        auto task = std::move(FPending.front());
        FPending.erase(FPending.begin());
        task();
    }
}

void TApplication::Minimize() {
    if (FMinimized) return;
    FMinimized = true;
    if (OnMinimize) OnMinimize(this);
    // The walk goes over a copy, so a listener may add or remove listeners while it is told; the
    // change counts from the next round.
    for (TApplicationListener* listener : std::vector(FListeners)) listener->ApplicationMinimized();
}

void TApplication::Restore() {
    if (!FMinimized) return;
    FMinimized = false;
    if (OnRestore) OnRestore(this);
    for (TApplicationListener* listener : std::vector(FListeners)) listener->ApplicationRestored();
}

void TApplication::HandleException(TObject* sender) noexcept {
    try {
        try {
            // Rethrows the exception being handled to recover its type; with none being handled,
            // this would end the program.
            throw;
        } catch (const std::exception& e) {
            if (OnException)
                OnException(sender, e);
            else
                ShowException(e);
        } catch (...) {
            ShowException(Exception("Unknown error"));
        }
    } catch (const std::exception& e) { // the report itself failed: the last resort is stderr
        std::fprintf(stderr, "Error while reporting an error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Error while reporting an error\n");
    }
}

void TApplication::ShowException(const std::exception& e) {
    if (FReporter)
        FReporter(e.what());
    else
        DefaultReport(e.what());
}

void TApplication::DefaultReport(const std::string& message) {
    if (WidgetSet() && !FEndingSession)
        MessageBox(message, FTitle, MB_OK | MB_ICONERROR);
    else
        std::fprintf(stderr, "%s\n", message.c_str());
}

TExceptionReporter TApplication::SetExceptionReporter(TExceptionReporter reporter) {
    // After the swap the parameter holds the previous reporter, which is what goes back to the
    // caller.
    std::swap(FReporter, reporter);
    return reporter;
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    TWidgetSet* ws = WidgetSet();
    return ws ? ws->MessageBox(text, caption, flags) : IDOK;
}

void TApplication::Post(std::function<void()> task) {
    // Wrapped before the route is chosen, so a task has the same boundary from the widgetset's
    // loop and from FPending.
    auto guarded = [this, task = std::move(task)] { Dispatch(this, task); };
    if (TWidgetSet* ws = WidgetSet())
        ws->Post(std::move(guarded));
    else
        FPending.push_back(std::move(guarded));
}

void TApplication::ReleaseForm(TCustomForm* form) {
    // A form asked for twice is queued once, so it is deleted once.
    if (!form || std::find(FReleased.begin(), FReleased.end(), form) != FReleased.end()) return;
    FReleased.push_back(form);
    // If the form is destroyed some other way before the task runs, Notification drops it from
    // FReleased and the task does not delete it again.
    form->FreeNotification(this);
    Post([this] { FreeReleasedForms(); });
}

void TApplication::FreeReleasedForms() {
    // One task frees all that wait: with two forms released in one event, the first task deletes
    // both and the second finds the list empty.
    while (!FReleased.empty()) {
        TCustomForm* form = FReleased.back();
        FReleased.pop_back();
        RemoveFreeNotification(form);
        delete form;
    }
}

void TApplication::AddListener(TApplicationListener* listener) {
    if (std::find(FListeners.begin(), FListeners.end(), listener) == FListeners.end())
        FListeners.push_back(listener);
}

void TApplication::RemoveListener(TApplicationListener* listener) { std::erase(FListeners, listener); }

void TApplication::Notification(TComponent* aComponent, TOperation operation) {
    TComponent::Notification(aComponent, operation);
    if (operation != opRemove) return;
    if (aComponent == FMainForm) FMainForm = nullptr;
    std::erase(FReleased, aComponent);
}

} // namespace halvix
