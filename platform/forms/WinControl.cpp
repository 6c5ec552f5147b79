#include "platform/forms/WinControl.h"

#include <algorithm>

#include "platform/forms/Application.h"
#include "platform/forms/ControlProperties.h"
#include "platform/forms/WidgetSet.h"

namespace halvix {

HALVIX_PUBLISHED(TWinControl, TControl);

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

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

TControl* TWinControl::Controls(int Index) const {
    if (Index < 0 || Index >= ControlCount()) throw EListError::IndexOutOfBounds(Index);
    return FControls[size_t(Index)];
}

bool TWinControl::ContainsControl(const TControl* Control) const {
    for (; Control; Control = Control->Parent())
        if (Control == this) return true;
    return false;
}

void TWinControl::InsertControl(TControl* Control) {
    FControls.push_back(Control);
    Control->FParent = this;
    Control->TakeParentFont();
    if (auto* windowed = dynamic_cast<TWinControl*>(Control)) {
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
        Control->CreatePeer();
    }
    AlignControls(Control);
}

void TWinControl::RemoveControl(TControl* Control) {
    auto it = std::find(FControls.begin(), FControls.end(), Control);
    if (it == FControls.end()) return;
    FControls.erase(it);
    Control->FParent = nullptr;
    // A windowed control keeps its handle and peer until it has a new parent, but its peer
    // leaves the parent's window (an undocked form becomes a window of its own); a graphic
    // control is drawn by its parent and loses its peer at once.
    if (!dynamic_cast<TWinControl*>(Control))
        Control->DestroyPeer();
    else if (Control->HasPeer() && !Control->ComponentState().Contains(csDestroying))
        Control->Peer()->SetParent(nullptr);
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

void TWinControl::WndProc(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::DefaultHandler(TMessage& Message) { Message.Result = 0; }

TBounds TWinControl::ClientRect() const { return {0, 0, Width(), Height()}; }

void TWinControl::EnableAlign() {
    if (FAlignLevel > 0 && --FAlignLevel == 0) AlignControls();
}

void TWinControl::BoundsChanged(const TBounds& Old) {
    TControl::BoundsChanged(Old);
    if (Old.Width != Width() || Old.Height != Height()) AlignControls();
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

void TWinControl::KeyPress(char& Key) {
    if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::PeerKeyPress(char& Key) noexcept {
    Application->Dispatch(this, [&] { KeyPress(Key); });
}

} // namespace halvix
