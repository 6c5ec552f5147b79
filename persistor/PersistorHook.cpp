// The close hook: the persistor takes the place of its form's window procedure, stores on
// the first close message when joAutoStore asks for it, puts the saved procedure back and
// passes every message on.
#include "persistor/Persistor.h"

#include "platform/forms/Form.h"

namespace halvix {

void TPersistor::InstallHook() {
    FHookProc = MakeObjectInstance([this](TMessage& message) { HookProc(message); });
    try {
        FHookedWindow = OwnerForm()->Handle();
    } catch (...) { // construction fails: the procedure must not outlive this object
        FreeObjectInstance(FHookProc);
        FHookProc = 0;
        throw;
    }
    FSavedProc = GetWindowLongA(FHookedWindow, GWL_WNDPROC);
    SetWindowLongA(FHookedWindow, GWL_WNDPROC, FHookProc);
}

void TPersistor::HookProc(TMessage& message) {
    const HWND window = OwnerForm()->Handle();
    const WNDPROC saved = FSavedProc;
    if (message.Msg == WM_CLOSE) {
        if (!Designing() && FOptions.Contains(joAutoStore)) StoreAll();
        FreeObjectInstance(FHookProc);
        FHookProc = 0;
        SetWindowLongA(window, GWL_WNDPROC, saved);
    }
    message.Result = CallWindowProcA(saved, window, message.Msg, message.WParam, message.LParam);
}

// At destruction: the window, when it still runs the hook, gets its saved procedure back;
// a window hooked again by someone else keeps that hook, which then reaches a released
// procedure (an error) rather than this destroyed object.
void TPersistor::RemoveHook(HWND window) {
    if (IsWindow(window) && GetWindowLongA(window, GWL_WNDPROC) == FHookProc)
        SetWindowLongA(window, GWL_WNDPROC, FSavedProc);
    FreeObjectInstance(FHookProc);
    FHookProc = 0;
}

} // namespace halvix
