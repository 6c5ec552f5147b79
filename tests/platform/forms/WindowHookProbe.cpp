// The window hook probe of the form fixtures: hooks at construction, unhooks on the close
// message or at destruction, and records what it saw when loaded.
#include "WindowHookProbe.h"

#include "platform/forms/WinControl.h"

namespace halvix {

HALVIX_PUBLISHED(TWindowHookProbe, TComponent);

TWindowHookProbe::TWindowHookProbe(TComponent* aOwner) : TComponent(aOwner) {
    auto* owner = dynamic_cast<TWinControl*>(aOwner);
    if (!owner) return;
    FWindow = owner->Handle();
    FProc = MakeObjectInstance([this](TMessage& m) { Handle(m); });
    FSaved = SetWindowLongA(FWindow, GWL_WNDPROC, FProc);
}

TWindowHookProbe::~TWindowHookProbe() {
    if (FProc) Unhook();
}

void TWindowHookProbe::Unhook() {
    if (IsWindow(FWindow)) SetWindowLongA(FWindow, GWL_WNDPROC, FSaved);
    FreeObjectInstance(FProc);
    FProc = 0;
}

void TWindowHookProbe::Handle(TMessage& message) {
    Seen.push_back(message.Msg);
    WNDPROC saved = FSaved;
    if (message.Msg == WM_CLOSE) Unhook();
    message.Result = CallWindowProcA(saved, FWindow, message.Msg, message.WParam, message.LParam);
}

void TWindowHookProbe::Loaded() {
    TComponent::Loaded();
    if (auto* owner = dynamic_cast<TControl*>(Owner())) LoadedBounds = owner->BoundsRect();
    for (int i = 0; Owner() && i < Owner()->ComponentCount(); ++i)
        LoadedSiblings.push_back(Owner()->Components(i)->Name());
}

} // namespace halvix
