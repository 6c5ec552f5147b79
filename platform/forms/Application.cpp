#include "platform/forms/Application.h"

#include <algorithm>
#include <cstdio>

#include "platform/forms/ApplicationEventLoop.h"
#include "platform/forms/Form.h"
#include "platform/forms/WidgetSet.h"

namespace halvix {

HALVIX_PUBLISHED(TApplication, TComponent);

TApplication* const Application = new TApplication(nullptr);

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
    // The first application serves the loop of the lower layers (browser servers).
    auto loop = std::make_unique<TApplicationEventLoop>(*this);
    if (TEventLoop* previous = InstallEventLoop(loop.get()))
        InstallEventLoop(previous);
    else
        FEventLoop = std::move(loop);
}

TApplication::~TApplication() {
    if (FEventLoop) InstallEventLoop(nullptr);
    DestroyComponents();
}

void TApplication::Initialize() {
    FTerminated = false;
    FShowMainForm = true;
    FMinimized = false;
    FEndingSession = false;
    FMainForm = nullptr;
}

void TApplication::FormCreated(TComponent* Form) {
    auto* form = dynamic_cast<TCustomForm*>(Form);
    if (FMainForm || !form) return;
    FMainForm = form;
    form->HandleNeeded();
}

void TApplication::Run() {
    if (FMainForm && FShowMainForm) {
        if (FMainForm->WindowState() == wsMinimized)
            Minimize();
        else
            FMainForm->Show();
    }
    TWidgetSet* ws = WidgetSet();
    if (ws && !FTerminated) ws->Run();
}

void TApplication::Terminate() {
    FTerminated = true;
    if (TWidgetSet* ws = WidgetSet()) ws->Terminate();
}

void TApplication::EndSession() noexcept {
    if (FEndingSession) return;
    FEndingSession = true;
    if (TCustomForm* form = FMainForm) Dispatch(form, [form] { form->Close(); });
    Terminate();
}

void TApplication::ProcessMessages() {
    if (TWidgetSet* ws = WidgetSet()) return ws->ProcessMessages();
    // Without a widgetset the posted tasks wait here; tasks may post more.
    while (!FPending.empty()) {
        auto task = std::move(FPending.front());
        FPending.erase(FPending.begin());
        task();
    }
}

void TApplication::Minimize() {
    if (FMinimized) return;
    FMinimized = true;
    if (OnMinimize) OnMinimize(this);
    for (TApplicationListener* listener : std::vector(FListeners)) listener->ApplicationMinimized();
}

void TApplication::Restore() {
    if (!FMinimized) return;
    FMinimized = false;
    if (OnRestore) OnRestore(this);
    for (TApplicationListener* listener : std::vector(FListeners)) listener->ApplicationRestored();
}

void TApplication::HandleException(TObject* Sender) noexcept {
    try {
        try {
            throw;
        } catch (const std::exception& e) {
            if (OnException)
                OnException(Sender, e);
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

void TApplication::ShowException(const std::exception& E) {
    if (FReporter)
        FReporter(E.what());
    else
        DefaultReport(E.what());
}

void TApplication::DefaultReport(const std::string& Message) {
    if (WidgetSet() && !FEndingSession)
        MessageBox(Message, FTitle, MB_OK | MB_ICONERROR);
    else
        std::fprintf(stderr, "%s\n", Message.c_str());
}

TExceptionReporter TApplication::SetExceptionReporter(TExceptionReporter Reporter) {
    std::swap(FReporter, Reporter);
    return Reporter;
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags) {
    TWidgetSet* ws = WidgetSet();
    return ws ? ws->MessageBox(Text, Caption, Flags) : IDOK;
}

void TApplication::Post(std::function<void()> Task) {
    auto guarded = [this, task = std::move(Task)] { Dispatch(this, task); };
    if (TWidgetSet* ws = WidgetSet())
        ws->Post(std::move(guarded));
    else
        FPending.push_back(std::move(guarded));
}

void TApplication::ReleaseForm(TCustomForm* Form) {
    if (!Form || std::find(FReleased.begin(), FReleased.end(), Form) != FReleased.end()) return;
    FReleased.push_back(Form);
    Form->FreeNotification(this);
    Post([this] { FreeReleasedForms(); });
}

void TApplication::FreeReleasedForms() {
    while (!FReleased.empty()) {
        TCustomForm* form = FReleased.back();
        FReleased.pop_back();
        RemoveFreeNotification(form);
        delete form;
    }
}

void TApplication::AddListener(TApplicationListener* Listener) {
    if (std::find(FListeners.begin(), FListeners.end(), Listener) == FListeners.end())
        FListeners.push_back(Listener);
}

void TApplication::RemoveListener(TApplicationListener* Listener) { std::erase(FListeners, Listener); }

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FMainForm) FMainForm = nullptr;
    std::erase(FReleased, AComponent);
}

} // namespace halvix
