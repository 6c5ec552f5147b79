#include "app/Launcher.h"

#include "app/InstanceActions.h"
#include "app/frmuProperties.h"
#include "platform/forms/Application.h"
#include "platform/widgetset/WidgetSet.h"

namespace halvix {

int RunLauncher(bool TrayAvailable, std::optional<TInstanceRequest> First) {
    Application->Initialize();
    TfrmProperties* frmProperties = nullptr;
    try {
        Application->CreateForm(frmProperties);
    } catch (...) { // the window is missing: report why, and end without starting
        Application->HandleException(Application);
        Application->DestroyComponents();
        return 1;
    }
    if (!TrayAvailable) Application->SetShowMainForm(true);
    if (First && WidgetSet()) WidgetSet()->Post([request = *First] { RunRequestOnRunningWindow(request); });
    Application->Run();
    Application->DestroyComponents();
    return 0;
}

void ShowRunningWindow() { RunRequestOnRunningWindow({TInstanceAction::Show, {}}); }

void RunRequestOnRunningWindow(const TInstanceRequest& Request) {
    Application->Dispatch(Application, [&Request] {
        if (auto* form = dynamic_cast<TfrmProperties*>(Application->MainForm())) RunInstanceRequest(*form, Request);
    });
}

} // namespace halvix
