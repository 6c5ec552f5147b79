#include "platform/forms/Control.h"

#include <utility>

#include "platform/forms/Application.h"
#include "platform/forms/Font.h"
#include "platform/forms/Form.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/WidgetSet.h"
#include "platform/forms/WinControl.h"

namespace halvix {

// clang-format off
HALVIX_PUBLISHED(TControl, TComponent,
    Property("Left", &TControl::Left, &TControl::SetLeft),
    Property("Top", &TControl::Top, &TControl::SetTop),
    Property("Width", &TControl::Width, &TControl::SetWidth),
    Property("Height", &TControl::Height, &TControl::SetHeight),
    Property("Cursor", &TControl::Cursor, &TControl::SetCursor),
    Property("Hint", &TControl::Hint, &TControl::SetHint));
// clang-format on

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {
    FFont->OnChange = [this](TObject*) { FontChanged(); };
}

TControl::~TControl() {
    Destroying();
    if (FParent) FParent->RemoveControl(this);
    FPeer.reset();
}

void TControl::SetParent(TWinControl* AParent) {
    if (AParent == FParent) return;
    if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    for (TWinControl* p = AParent; p; p = p->Parent())
        if (p == this) throw EInvalidOperation("A control cannot have one of its children as its parent");
    if (FParent) FParent->RemoveControl(this);
    if (AParent) AParent->InsertControl(this);
}

void TControl::SetLeft(int Value) { SetBounds(Value, FBounds.Top, FBounds.Width, FBounds.Height); }
void TControl::SetTop(int Value) { SetBounds(FBounds.Left, Value, FBounds.Width, FBounds.Height); }
void TControl::SetWidth(int Value) { SetBounds(FBounds.Left, FBounds.Top, Value, FBounds.Height); }
void TControl::SetHeight(int Value) { SetBounds(FBounds.Left, FBounds.Top, FBounds.Width, Value); }

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TBounds bounds{ALeft, ATop, AWidth, AHeight};
    if (bounds == FBounds) return;
    TBounds old = FBounds;
    FBounds = bounds;
    BoundsChanged(old);
}

void TControl::BoundsChanged(const TBounds& Old) {
    // The flag spares the peer only its own report: what handlers change later is shown.
    if (!std::exchange(FBoundsFromPeer, false) && FPeer) FPeer->SetBounds(PeerBounds());
    if (FParent && !FParent->FAligning &&
        (FAlign != alNone || Old.Width != FBounds.Width || Old.Height != FBounds.Height))
        FParent->AlignControls(this);
    if (Old.Width != FBounds.Width || Old.Height != FBounds.Height) {
        if (Loading())
            FResizePending = true;
        else
            Resize();
    }
}

void TControl::SetBoundsFromPeer(const TBounds& Bounds) {
    if (Bounds == FBounds) return;
    TBounds old = FBounds;
    FBounds = Bounds;
    // The peer already shows these bounds; only the layout and the handlers follow.
    FBoundsFromPeer = true;
    BoundsChanged(old);
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

void TControl::SetAlign(TAlign Value) {
    if (Value == FAlign) return;
    FAlign = Value;
    AlignChanged();
    if (FParent) FParent->AlignControls(this);
}

void TControl::SetVisible(bool Value) {
    if (Value == FVisible) return;
    FVisible = Value;
    VisibleChanged();
}

void TControl::VisibleChanged() {
    if (FPeer) FPeer->SetVisible(FVisible);
    if (FParent && FAlign != alNone) FParent->AlignControls(this);
}

bool TControl::Showing() const {
    if (!FVisible) return false;
    if (FParent) return FParent->Showing();
    return dynamic_cast<const TCustomForm*>(this) != nullptr;
}

void TControl::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    FEnabled = Value;
    if (FPeer) FPeer->SetEnabled(Value);
}

void TControl::SetHint(const std::string& Value) {
    FHint = Value;
    if (FPeer) FPeer->SetHint(Value);
}

void TControl::SetCursor(TCursor Value) {
    FCursor = Value;
    if (FPeer) FPeer->SetCursor(Value);
}

void TControl::SetColor(TColor Value) {
    FColor = Value;
    if (FPeer) FPeer->SetColor(Value);
}

void TControl::SetText(const std::string& Value) {
    if (Value == FText) return;
    FText = Value;
    if (FPeer) FPeer->SetText(Value);
    TextChanged();
}

void TControl::SetFont(TFont* Value) { FFont->Assign(Value); }

void TControl::FontChanged() {
    FParentFont = false;
    if (FPeer) FPeer->SetFont(*FFont);
}

void TControl::SetParentFont(bool Value) {
    FParentFont = Value;
    if (Value) TakeParentFont();
}

void TControl::TakeParentFont() {
    if (!FParent || !FParentFont) return;
    FFont->Assign(FParent->Font());
    FParentFont = true; // Assign reported a change, which cleared it
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = Value;
    if (Value) Value->FreeNotification(this);
}

void TControl::BringToFront() {
    if (FPeer) FPeer->BringToFront();
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::PeerBoundsChanged(const TBounds& Bounds) noexcept {
    Application->Dispatch(this, [&] { SetBoundsFromPeer(Bounds); });
}

void TControl::PeerClicked() noexcept {
    Application->Dispatch(this, [&] { Click(); });
}

void TControl::PeerContextMenu(TPoint ScreenPos) noexcept {
    Application->Dispatch(this, [&] {
        if (!FPopupMenu || !FPopupMenu->AutoPopup()) return;
        FPopupMenu->SetPopupComponent(this);
        FPopupMenu->Popup(ScreenPos.X, ScreenPos.Y);
    });
}

void TControl::SetParentComponent(TComponent* Value) {
    if (auto* parent = dynamic_cast<TWinControl*>(Value)) SetParent(parent);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::Loaded() {
    TComponent::Loaded();
    if (FResizePending) {
        FResizePending = false;
        Resize();
    }
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::CreatePeer() {
    TWidgetSet* ws = WidgetSet();
    if (FPeer || !ws || !FParent || !FParent->HasPeer()) return;
    FPeer = ws->CreatePeer(*this);
    if (!FPeer) return;
    PushState();
    FPeer->SetVisible(FVisible);
}

void TControl::PeerNeeded() {
    if (!FPeer && FParent) FParent->PeerNeeded();
}

void TControl::DestroyPeer() { FPeer.reset(); }

void TControl::PushState() {
    FPeer->SetParent(FParent ? FParent->Peer() : nullptr);
    FPeer->SetFont(*FFont);
    FPeer->SetText(GetText());
    FPeer->SetHint(FHint);
    FPeer->SetColor(FColor);
    FPeer->SetCursor(FCursor);
    FPeer->SetEnabled(FEnabled);
    FPeer->SetBounds(PeerBounds());
}

TCustomForm* GetParentForm(TControl* Control) {
    if (!Control) return nullptr;
    while (Control->Parent()) Control = Control->Parent();
    return dynamic_cast<TCustomForm*>(Control);
}

} // namespace halvix
