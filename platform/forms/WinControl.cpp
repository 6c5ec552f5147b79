#include "platform/forms/WinControl.h"

#include <algorithm>

#include "platform/forms/Application.h"
#include "platform/forms/ControlProperties.h"
#include "platform/forms/WidgetSet.h"

namespace halvix {

HALVIX_PUBLISHED(TWinControl, TControl);

TWinControl::TWinControl(TComponent* aOwner) : TControl(aOwner) {}

TWinControl::~TWinControl() {
    Destroying();
    // Children still here go with their parent, as on the original platform.
    while (!FControls.empty()) {
        TControl* child = FControls.back();
        RemoveControl(child);
        delete child;
    }
    DestroyHandle();
}

TControl* TWinControl::Controls(int index) const {
    if (index < 0 || index >= ControlCount()) throw EListError::IndexOutOfBounds(index);
    return FControls[size_t(index)];
}

bool TWinControl::ContainsControl(const TControl* control) const {
    for (; control; control = control->Parent())
        if (control == this) return true;
    return false;
}

void TWinControl::InsertControl(TControl* control) {
    FControls.push_back(control);
    control->FParent = this;
    control->TakeParentFont();
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        if (windowed->HasPeer()) {
            // Re-parenting keeps the window and its peer; the peer moves along.
            if (HasPeer()) {
                windowed->Peer()->SetParent(Peer());
                windowed->Peer()->SetBounds(windowed->PeerBounds());
            } else {
                windowed->DestroyPeer();
            }
        } else if (HandleAllocated()) {
            windowed->HandleNeeded();
            windowed->CreatePeer();
        }
    } else {
        control->CreatePeer();
    }
    AlignControls(control);
}

void TWinControl::RemoveControl(TControl* control) {
    auto it = std::find(FControls.begin(), FControls.end(), control);
    if (it == FControls.end()) return;
    FControls.erase(it);
    control->FParent = nullptr;
    // A windowed control keeps its handle and peer until it has a new parent, but its peer
    // leaves the parent's window (an undocked form becomes a window of its own); a graphic
    // control is drawn by its parent and loses its peer at once.
    if (!dynamic_cast<TWinControl*>(control))
        control->DestroyPeer();
    else if (control->HasPeer() && !control->ComponentState().Contains(csDestroying))
        control->Peer()->SetParent(nullptr);
    if (!ComponentState().Contains(csDestroying)) AlignControls();
}

HWND TWinControl::Handle() {
    if (!FHandle) CreateHandle();
    return FHandle;
}

void TWinControl::CreateHandle() {
    if (FParent && !FParent->HandleAllocated()) {
        FParent->HandleNeeded(); // makes the handles of all its windowed children, ours too
        if (FHandle) return;
    }
    FDefWndProc = MakeObjectInstance([this](TMessage& message) { WndProc(message); });
    FHandle = AllocateWindowHandle(FDefWndProc);
    // A child of a window already on screen joins it at once; a top-level window waits.
    if (FParent) CreatePeer();
    for (TControl* child : FControls)
        if (auto* windowed = dynamic_cast<TWinControl*>(child)) windowed->HandleNeeded();
}

void TWinControl::DestroyHandle() {
    for (TControl* child : FControls)
        if (auto* windowed = dynamic_cast<TWinControl*>(child)) windowed->DestroyHandle();
    DestroyPeer();
    if (!FHandle) return;
    ReleaseWindowHandle(FHandle);
    FreeObjectInstance(FDefWndProc);
    FHandle = 0;
    FDefWndProc = 0;
}

void TWinControl::CreatePeer() {
    TWidgetSet* ws = WidgetSet();
    if (HasPeer() || !ws) return;
    if (FParent && !FParent->HasPeer()) return;
    // A windowed control's peer stands for its window: a top-level one needs no parent.
    FPeer = ws->CreatePeer(*this);
    if (!FPeer) return;
    PushState();
    for (TControl* child : FControls) {
        if (auto* windowed = dynamic_cast<TWinControl*>(child)) {
            windowed->HandleNeeded();
            windowed->CreatePeer();
        } else
            child->CreatePeer();
    }
    // Shown last, with its children in place.
    FPeer->SetVisible(Visible());
}

void TWinControl::PeerNeeded() {
    if (HasPeer()) return;
    HandleNeeded();
    if (FParent) FParent->PeerNeeded(); // makes the peers of all its children, ours too
    CreatePeer();
}

void TWinControl::DestroyPeer() {
    for (TControl* child : FControls) child->DestroyPeer();
    TControl::DestroyPeer();
}

void TWinControl::PushState() { TControl::PushState(); }

void TWinControl::WndProc(TMessage& message) { DefaultHandler(message); }

void TWinControl::DefaultHandler(TMessage& message) { message.Result = 0; }

TBounds TWinControl::ClientRect() const { return {0, 0, Width(), Height()}; }

void TWinControl::EnableAlign() {
    if (FAlignLevel > 0 && --FAlignLevel == 0) AlignControls();
}

void TWinControl::BoundsChanged(const TBounds& old) {
    TControl::BoundsChanged(old);
    if (old.Width != Width() || old.Height != Height()) AlignControls();
}

void TWinControl::VisibleChanged() { TControl::VisibleChanged(); }

void TWinControl::FontChanged() {
    TControl::FontChanged();
    for (TControl* child : FControls) child->TakeParentFont();
}

void TWinControl::SetFocus() {
    if (FPeer) FPeer->SetFocus();
}

void TWinControl::BringToFront() {
    if (FParent) {
        auto& siblings = FParent->FControls;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        siblings.push_back(this);
    }
    TControl::BringToFront();
}

void TWinControl::KeyPress(char& key) {
    if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::PeerKeyPress(char& key) noexcept {
    Application->Dispatch(this, [&] { KeyPress(key); });
}

} // namespace halvix
