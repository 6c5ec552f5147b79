#include "app/Launcher.h"

#include "app/frmuProperties.h"
#include "platform/forms/Application.h"
#include "platform/forms/FormTypes.h"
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

int RunLauncher(bool TrayAvailable) {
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
    Application->Run();
    Application->DestroyComponents();
    return 0;
}

void ShowRunningWindow() {
    Application->Dispatch(Application, [] {
        if (auto* form = dynamic_cast<TfrmProperties*>(Application->MainForm())) form->ShowWindow();
    });
}

} // namespace halvix
