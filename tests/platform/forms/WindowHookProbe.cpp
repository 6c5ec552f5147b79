// The window hook probe of the form fixtures: hooks at construction, unhooks on the close
// message or at destruction, and records what it saw when loaded.
#include "WindowHookProbe.h"

#include "platform/forms/WinControl.h"

namespace halvix {

HALVIX_PUBLISHED(TWindowHookProbe, TComponent);

TWindowHookProbe::TWindowHookProbe(TComponent* AOwner) : TComponent(AOwner) {
    auto* owner = dynamic_cast<TWinControl*>(AOwner);
    if (!owner) return;
    Window = owner->Handle();
    Proc = MakeObjectInstance([this](TMessage& m) { Handle(m); });
    Saved = SetWindowLongA(Window, GWL_WNDPROC, Proc);
}

TWindowHookProbe::~TWindowHookProbe() {
    if (Proc) Unhook();
}

void TWindowHookProbe::Unhook() {
    if (IsWindow(Window)) SetWindowLongA(Window, GWL_WNDPROC, Saved);
    FreeObjectInstance(Proc);
    Proc = 0;
}

void TWindowHookProbe::Handle(TMessage& Message) {
    Seen.push_back(Message.Msg);
    WNDPROC saved = Saved;
    if (Message.Msg == WM_CLOSE) Unhook();
    Message.Result = CallWindowProcA(saved, Window, Message.Msg, Message.WParam, Message.LParam);
}

void TWindowHookProbe::Loaded() {
    TComponent::Loaded();
    if (auto* owner = dynamic_cast<TControl*>(Owner())) LoadedBounds = owner->BoundsRect();
    for (int i = 0; Owner() && i < Owner()->ComponentCount(); ++i)
        LoadedSiblings.push_back(Owner()->Components(i)->Name());
}

} // namespace halvix
