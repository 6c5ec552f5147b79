#include "app/Launcher.h"

#include "app/frmuProperties.h"
#include "platform/forms/Application.h"

namespace halvix {

int RunLauncher(bool TrayAvailable) {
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
