#include "app/Launcher.h"

#include "app/GlobalShortcuts.h"
#include "app/InstanceActions.h"
#include "app/frmuProperties.h"
#include "platform/forms/Application.h"
#include "platform/forms/FormTypes.h"
#include "platform/forms/Translator.h"
#include "platform/forms/WidgetSet.h"
#include "platform/registry/DefaultHiveSession.h"
#include "platform/registry/HiveSetAside.h"

#include <malloc.h>

namespace halvix {

namespace {

// How long after start the settings file is let go: well after the tray host has put the
// icon in place, which takes a few milliseconds.
constexpr int ReleaseSettingsDelayMs = 250;

// Told once, from the message loop, when a damaged settings file had to be set aside.
void TellSetAside(const std::string& newName) {
    Application->Post([newName] {
        Application->MessageBox(
            FormatText(Translate("Halvix", "The settings file was damaged. Halvix has moved it "
                                           "to '%1' and starts with its default settings."),
                       {newName}),
            "Halvix", MB_OK | MB_ICONWARNING);
    });
}

} // namespace

int RunLauncher(bool trayAvailable, std::optional<TInstanceRequest> first) {
    // The settings file, as THive::Default() gives it to the window's persistor: opened when
    // the settings are first read, once the tray icon is up, and checked just before.
    TDefaultHiveSession settings(SetAsideDamagedDefaultHiveCheck(TellSetAside));
    Application->Initialize();
    TfrmProperties* frmProperties = nullptr;
    try {
        Application->CreateForm(frmProperties);
    } catch (...) { // the window is missing: report why, and end without starting
        Application->HandleException(Application);
        Application->DestroyComponents();
        return 1;
    }
    // The window has read its settings; until it stores them again the program idles
    // without the settings file and its engine, and what they took goes back to the system.
    // Not at once: the first turns of the loop hand the tray icon to the tray host.
    std::unique_ptr<TLoopWatch> release;
    if (TWidgetSet* ws = WidgetSet())
        release = ws->StartTimer(ReleaseSettingsDelayMs, [&settings] {
            settings.Release();
            malloc_trim(0);
        });
    if (!trayAvailable) Application->SetShowMainForm(true);
    BindGlobalShortcuts();
    if (first && WidgetSet()) WidgetSet()->Post([request = *first] { RunRequestOnRunningWindow(request); });
    Application->Run();
    Application->DestroyComponents();
    return 0;
}

void ShowRunningWindow() { RunRequestOnRunningWindow({TInstanceAction::Show, {}}); }

void RunRequestOnRunningWindow(const TInstanceRequest& request) {
    Application->Dispatch(Application, [&request] {
        if (auto* form = dynamic_cast<TfrmProperties*>(Application->MainForm()))
            RunInstanceRequest(*form, request);
    });
}

} // namespace halvix
