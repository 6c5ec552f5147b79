#include "app/Launcher.h"

#include "app/InstanceActions.h"
#include "app/frmuProperties.h"
#include "platform/forms/Application.h"
#include "platform/forms/FormTypes.h"
#include "platform/forms/WidgetSet.h"
#include "platform/registry/HiveSetAside.h"

namespace halvix {

namespace {

// Told once, from the message loop, when a damaged settings file had to be set aside.
void TellSetAside(const std::string& NewName) {
    if (NewName.empty()) return;
    Application->Post([NewName] {
        Application->MessageBox("The settings file was damaged. Halvix has moved it to '" + NewName +
                                    "' and starts with its default settings.",
                                "Halvix", MB_OK | MB_ICONWARNING);
    });
}

} // namespace

int RunLauncher(bool TrayAvailable, std::optional<TInstanceRequest> First) {
    Application->Initialize();
    TfrmProperties* frmProperties = nullptr;
    try {
        TellSetAside(SetAsideDamagedDefaultHive());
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
        if (auto* form = dynamic_cast<TfrmProperties*>(Application->MainForm()))
            RunInstanceRequest(*form, Request);
    });
}

} // namespace halvix
