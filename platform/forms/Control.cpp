/*
 * Stores a control's state in fields and replays it to the on-screen peer. A setter whose value
 * the peer shows stores it first and tells the peer second, so a control works without a window
 * and CreatePeer can later push the same fields through PushState. Bounds changes from code and
 * from the user meet in BoundsChanged, which serves the peer, the parent's layout and OnResize in
 * that order. Reports from the peer run inside Application->Dispatch. Texts are kept untranslated,
 * and flags taken while loading decide whether they are translated when shown.
 */
#include "platform/forms/Control.h"

#include <utility>

#include "platform/forms/Application.h"
#include "platform/forms/CaptionExtent.h"
#include "platform/forms/Font.h"
#include "platform/forms/Form.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/Translator.h"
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

TControl::TControl(TComponent* aOwner) : TComponent(aOwner), FFont(std::make_unique<TFont>()) {
    // Any write to the font object, even one made directly through Font(), ends in FontChanged, so
    // the peer follows without a call to SetFont.
    FFont->OnChange = [this](TObject*) { FontChanged(); };
}

TControl::~TControl() {
    Destroying();
    // Leaves the parent while the peer still exists; the peer goes last.
    if (FParent) FParent->RemoveControl(this);
    FPeer.reset();
}

void TControl::SetParent(TWinControl* aParent) {
    if (aParent == FParent) return;
    if (aParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    // Climbs from the new parent to the root, which catches cycles of any depth: if A holds B and
    // B holds C, A.SetParent(C) visits C, B, then A and throws. The checks come before
    // RemoveControl, so a refused call leaves the control where it was.
    for (TWinControl* p = aParent; p; p = p->Parent())
        if (p == this) throw EInvalidOperation("A control cannot have one of its children as its parent");
    if (FParent) FParent->RemoveControl(this);
    if (aParent) aParent->InsertControl(this);
}

void TControl::SetLeft(int value) { SetBounds(value, FBounds.Top, FBounds.Width, FBounds.Height); }
void TControl::SetTop(int value) { SetBounds(FBounds.Left, value, FBounds.Width, FBounds.Height); }
void TControl::SetWidth(int value) { SetBounds(FBounds.Left, FBounds.Top, value, FBounds.Height); }
void TControl::SetHeight(int value) { SetBounds(FBounds.Left, FBounds.Top, FBounds.Width, value); }

void TControl::SetBounds(int aLeft, int aTop, int aWidth, int aHeight) {
    TBounds bounds{aLeft, aTop, aWidth, aHeight};
    // Stops a repeated value here, so handlers that set the same bounds again cause no further
    // layout or OnResize.
    if (bounds == FBounds) return;
    TBounds old = FBounds;
    FBounds = bounds;
    BoundsChanged(old);
}

void TControl::BoundsChanged(const TBounds& old) {
    // The flag spares the peer only its own report: what handlers change later is shown.
    if (!std::exchange(FBoundsFromPeer, false) && FPeer) FPeer->SetBounds(PeerBounds());
    // A parent that is already aligning places its children itself, so no nested pass starts. For
    // an alNone control a pure move is ignored: going from (0, 0, 50, 20) to (10, 0, 50, 20)
    // aligns nothing, while a width of 60 does.
    if (FParent && !FParent->FAligning &&
        (FAlign != alNone || old.Width != FBounds.Width || old.Height != FBounds.Height))
        FParent->AlignControls(this);
    if (old.Width != FBounds.Width || old.Height != FBounds.Height) {
        // Handlers could meet half-read siblings during loading, so the size changes are only
        // remembered; Loaded then reports them as one OnResize, however many there were.
        if (Loading())
            FResizePending = true;
        else
            Resize();
    }
}

bool TControl::MayMeasureCaption() const {
    return !Loading() && !ComponentState().Contains(csDestroying) && HasPeer();
}

void TControl::FitBoundsTo(TSize extent, TAlignment alignment) {
    const TBounds fitted = FitBounds(FBounds, extent, FAlign, alignment);
    SetBounds(fitted.Left, fitted.Top, fitted.Width, fitted.Height);
}

void TControl::SetBoundsFromPeer(const TBounds& bounds) {
    // Must return before the flag is raised: BoundsChanged is what clears it, and a leftover flag
    // would keep the next change made by code from reaching the peer.
    if (bounds == FBounds) return;
    TBounds old = FBounds;
    FBounds = bounds;
    // The peer already shows these bounds; only the layout and the handlers follow.
    FBoundsFromPeer = true;
    BoundsChanged(old);
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

void TControl::SetAlign(TAlign value) {
    if (value == FAlign) return;
    FAlign = value;
    AlignChanged();
    // Runs for alNone too, since the space the control took up is free for its siblings again.
    if (FParent) FParent->AlignControls(this);
}

void TControl::SetVisible(bool value) {
    if (value == FVisible) return;
    FVisible = value;
    VisibleChanged();
}

void TControl::VisibleChanged() {
    if (FPeer) FPeer->SetVisible(FVisible);
    // Only an aligned control takes part in the division of the parent's space, so hiding an
    // alNone one moves nothing.
    if (FParent && FAlign != alNone) FParent->AlignControls(this);
}

bool TControl::Showing() const {
    if (!FVisible) return false;
    if (FParent) return FParent->Showing();
    // The top of the chain has to be a form: a control without a parent is not showing even when
    // its own flag is true.
    return dynamic_cast<const TCustomForm*>(this) != nullptr;
}

void TControl::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    if (FPeer) FPeer->SetEnabled(value);
}

void TControl::SetHint(const std::string& value) {
    FHint = value;
    // Set before ShownHint is called, which reads this flag to choose between the translated and
    // the plain hint.
    FHintDesigned = Loading();
    if (FPeer) FPeer->SetHint(ShownHint());
}

void TControl::SetCursor(TCursor value) {
    FCursor = value;
    if (FPeer) FPeer->SetCursor(value);
}

void TControl::SetColor(TColor value) {
    FColor = value;
    if (FPeer) FPeer->SetColor(value);
}

void TControl::SetText(const std::string& value) {
    // The same text set again by code is no longer the designed one: it shows as set.
    bool designed = Loading() && TextIsCaption();
    if (value == FText && designed == FTextDesigned) return;
    // Both fields are stored before ShownText reads them, and TextChanged comes last, so an
    // override of it finds the new text already in the peer.
    FTextDesigned = designed;
    FText = value;
    if (FPeer) FPeer->SetText(ShownText());
    TextChanged();
}

std::string TControl::ShownText() const {
    // GetText is virtual, so a descendant that keeps its text elsewhere is still shown correctly.
    return FTextDesigned ? Translate(TextContext(*this), GetText()) : GetText();
}

std::string TControl::ShownHint() const {
    return FHintDesigned ? Translate(TextContext(*this), FHint) : FHint;
}

void TControl::SetAccessibleName(const std::string& value) {
    FAccessibleName = value;
    if (FPeer) FPeer->SetAccessibleName(Translate(TextContext(*this), value));
}

void TControl::SetAccessibleDescription(const std::string& value) {
    FAccessibleDescription = value;
    if (FPeer) FPeer->SetAccessibleDescription(Translate(TextContext(*this), value));
}

// Copies into the control's own font object; the caller keeps its own, and the pointer returned by
// Font() stays the same.
void TControl::SetFont(TFont* value) { FFont->Assign(value); }

void TControl::FontChanged() {
    FParentFont = false;
    if (FPeer) FPeer->SetFont(*FFont);
}

void TControl::SetParentFont(bool value) {
    FParentFont = value;
    // Without a parent only the flag is kept and the font stays as it is.
    if (value) TakeParentFont();
}

void TControl::TakeParentFont() {
    if (!FParent || !FParentFont) return;
    FFont->Assign(FParent->Font());
    FParentFont = true; // Assign reported a change, which cleared it
}

void TControl::SetPopupMenu(TPopupMenu* value) {
    // The menu is not owned. The notification asked for below lets Notification clear the pointer
    // when the menu is freed first, and the old menu must stop reporting to this control.
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = value;
    if (value) value->FreeNotification(this);
}

void TControl::BringToFront() {
    if (FPeer) FPeer->BringToFront();
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::PeerBoundsChanged(const TBounds& bounds) noexcept {
    Application->Dispatch(this, [&] { SetBoundsFromPeer(bounds); });
}

void TControl::PeerClicked() noexcept {
    Application->Dispatch(this, [&] { Click(); });
}

void TControl::PeerContextMenu(TPoint screenPos) noexcept {
    Application->Dispatch(this, [&] {
        if (!FPopupMenu || !FPopupMenu->AutoPopup()) return;
        // Set before the menu opens, so that its handlers can tell which control it was opened
        // for.
        FPopupMenu->SetPopupComponent(this);
        FPopupMenu->Popup(screenPos.X, screenPos.Y);
    });
}

void TControl::SetParentComponent(TComponent* value) {
    // A null value or a component that is not a windowed control is ignored, and the present
    // parent stays.
    if (auto* parent = dynamic_cast<TWinControl*>(value)) SetParent(parent);
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::Loaded() {
    TComponent::Loaded();
    if (FResizePending) {
        FResizePending = false;
        Resize();
    }
}

void TControl::Notification(TComponent* aComponent, TOperation operation) {
    TComponent::Notification(aComponent, operation);
    if (operation == opRemove && aComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::CreatePeer() {
    TWidgetSet* ws = WidgetSet();
    // Peers are made from the top down: without a parent peer there is nothing to sit in, so the
    // call does nothing and can be repeated later. An existing peer is kept.
    if (FPeer || !ws || !FParent || !FParent->HasPeer()) return;
    FPeer = ws->CreatePeer(*this);
    if (!FPeer) return;
    // The whole state goes in before the peer is shown, so it never appears with default text or
    // bounds.
    PushState();
    FPeer->SetVisible(FVisible);
}

void TControl::PeerNeeded() {
    // The control does not make its own peer; the request climbs to an ancestor that overrides
    // this, and without a parent it has no effect.
    if (!FPeer && FParent) FParent->PeerNeeded();
}

void TControl::DestroyPeer() { FPeer.reset(); }

void TControl::PushState() {
    // Uses FPeer unchecked, so it may be called only while a peer exists, as CreatePeer does.
    FPeer->SetParent(FParent ? FParent->Peer() : nullptr);
    FPeer->SetFont(*FFont);
    FPeer->SetText(ShownText());
    FPeer->SetHint(ShownHint());
    std::string context = TextContext(*this);
    FPeer->SetAccessibleName(Translate(context, FAccessibleName));
    FPeer->SetAccessibleDescription(Translate(context, FAccessibleDescription));
    FPeer->SetColor(FColor);
    FPeer->SetCursor(FCursor);
    FPeer->SetEnabled(FEnabled);
    FPeer->SetBounds(PeerBounds());
}

TCustomForm* GetParentForm(TControl* control) {
    if (!control) return nullptr;
    while (control->Parent()) control = control->Parent();
    // A form without a parent yields itself, a form placed inside another yields the outer one,
    // and a chain that ends in anything else yields nullptr.
    return dynamic_cast<TCustomForm*>(control);
}

} // namespace halvix
