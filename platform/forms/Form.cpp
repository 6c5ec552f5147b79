/*
 * Runs a form's life from reading its description through showing, modal running and closing to
 * destruction. Setters store the value first and forward it to the peer if there is one; PushState
 * hands the stored values to a peer made later. Requests from the window come back through the
 * Peer methods, which go through Application->Dispatch. Closing has two paths: Close acts at once
 * for an ordinary form, but for a modal one it only sets FModalResult, and the loop in ShowModal
 * then lets CloseModal decide.
 */
#include "platform/forms/Form.h"

#include "platform/core/DescriptionReader.h"
#include "platform/forms/Application.h"
#include "platform/forms/ControlProperties.h"
#include "platform/forms/Picture.h"
#include "platform/forms/ScreenBounds.h"
#include "platform/forms/WidgetSet.h"

namespace halvix {

HALVIX_PUBLISHED(TCustomForm, TWinControl);

// clang-format off
HALVIX_PUBLISHED(TForm, TCustomForm,
    published::Align(),
    Property("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle, FormBorderStyleNames),
    published::Caption(),
    Property("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetClientHeight),
    Property("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetClientWidth),
    published::Color(),
    published::Enabled(),
    published::Font(),
    Property("Icon", &TCustomForm::Icon, &TCustomForm::SetIcon),
    Property("OldCreateOrder", &TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder),
    Property("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch),
    published::PopupMenu(),
    Property("Position", &TCustomForm::Position, &TCustomForm::SetPosition, PositionNames),
    published::ShowHint(),
    Property("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight),
    published::Visible(),
    Property("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState, WindowStateNames),
    published::OnClick(),
    Property("OnClose", &TCustomForm::OnClose),
    Property("OnCloseQuery", &TCustomForm::OnCloseQuery),
    Property("OnCreate", &TCustomForm::OnCreate),
    Property("OnDestroy", &TCustomForm::OnDestroy),
    Property("OnHide", &TCustomForm::OnHide),
    published::OnKeyPress(),
    published::OnResize(),
    Property("OnShow", &TCustomForm::OnShow));
// clang-format on

TCustomForm::TCustomForm(TComponent* aOwner) : TWinControl(aOwner), FIcon(std::make_unique<TPicture>()) {
    StoreVisible(false);
    StoreBounds({0, 0, 320, 240});
    // A picture changed in place reaches the window without SetIcon being called. Before there is
    // a peer nothing is sent, and PushState delivers the icon later.
    FIcon->OnChange = [this](TObject*) {
        if (auto* peer = PeerAs<TFormPeer>()) peer->SetIcon(*FIcon);
    };
}

TCustomForm::~TCustomForm() {
    Destroying();
    // OnDestroy runs before anything is torn down, so its handler can still use the window and the
    // owned components.
    if (OnDestroy) Application->Dispatch(this, [this] { OnDestroy(this); });
    // The window goes first, then the components that the form owns, while the form is
    // still whole.
    DestroyHandle();
    DestroyComponents();
}

// fsCreating covers only the reading of the description. It is cleared on both paths, and before
// DoCreate, so an OnCreate handler no longer sees it.
void TCustomForm::InitializeForm(std::string_view description) {
    FFormState.Include(fsCreating);
    try {
        ReadComponentDescription(*this, description);
    } catch (...) { // not created: the error goes to whoever asked for the form
        FFormState.Exclude(fsCreating);
        throw;
    }
    FFormState.Exclude(fsCreating);
    DoCreate();
}

void TCustomForm::DoCreate() {
    if (OnCreate) Application->Dispatch(this, [this] { OnCreate(this); });
}

// SetVisible only stores the value during loading; the showing it put off happens here, after the
// base class has finished its own part.
void TCustomForm::Loaded() {
    TWinControl::Loaded();
    if (Visible()) VisibleChanged();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    if (auto* peer = PeerAs<TFormPeer>()) peer->SetBorderStyle(value);
    // The new style may have a different frame, which changes the client area inside the same
    // outer size, so the children are laid out again.
    AlignControls();
}

void TCustomForm::SetIcon(TPicture* value) { FIcon->Assign(value); }

// Without a widgetset the standard metrics stand in, so client sizes can be read and set with no
// desktop present.
TFrameMetrics TCustomForm::Frame() const {
    TWidgetSet* ws = WidgetSet();
    return ws ? ws->FrameMetrics(FBorderStyle) : TWidgetSet::StandardFrameMetrics(FBorderStyle);
}

int TCustomForm::ClientWidth() const {
    TFrameMetrics f = Frame();
    return std::max(0, Width() - f.Left - f.Right);
}

int TCustomForm::ClientHeight() const {
    TFrameMetrics f = Frame();
    return std::max(0, Height() - f.Top - f.Bottom);
}

// The inverse of ClientWidth for the border style of the moment: with 4 pixels of frame on each
// side, a client width of 300 stores a width of 308. SetBorderStyle does not redo this sum, so a
// style set afterwards changes the client width instead.
void TCustomForm::SetClientWidth(int value) {
    TFrameMetrics f = Frame();
    SetWidth(value + f.Left + f.Right);
}

void TCustomForm::SetClientHeight(int value) {
    TFrameMetrics f = Frame();
    SetHeight(value + f.Top + f.Bottom);
}

TBounds TCustomForm::ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }

void TCustomForm::SetVisible(bool value) {
    if (value == Visible()) return;
    StoreVisible(value);
    // A form described as visible appears once it is loaded.
    if (!Loading()) VisibleChanged();
}

// A top-level form gets its peer before OnShow, so the handler finds a window; a docked form does
// not ask for one here. Both events run before the base class acts on the change, and they are
// called directly, so an error in a handler passes to whoever changed the visibility.
void TCustomForm::VisibleChanged() {
    if (Visible()) {
        if (!Parent()) PeerNeeded();
        if (OnShow) OnShow(this);
    } else {
        FActive = false;
        if (OnHide) OnHide(this);
    }
    TWinControl::VisibleChanged();
}

void TCustomForm::SetBounds(int aLeft, int aTop, int aWidth, int aHeight) {
    TBounds wanted{aLeft, aTop, aWidth, aHeight};
    TWidgetSet* ws = WidgetSet();
    if (ws && !Parent() && !Loading()) wanted = KeepOnScreen(wanted, BoundsRect(), ws->DesktopArea());
    TWinControl::SetBounds(wanted.Left, wanted.Top, wanted.Width, wanted.Height);
}

void TCustomForm::Show() {
    SetVisible(true);
    BringToFront();
}

void TCustomForm::BringToFront() {
    TWinControl::BringToFront();
    if (Parent() || !Visible()) return;
    FActive = true;
    if (auto* peer = PeerAs<TFormPeer>()) peer->Activate();
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::DoClose(TCloseAction& action) {
    if (OnClose) OnClose(this, action);
}

void TCustomForm::Close() {
    // Setting the result is enough to end ModalLoop; CloseModal then asks the close query and
    // OnClose, so they are not asked twice.
    if (FFormState.Contains(fsModal)) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    // For the main form every action but caNone ends the application, caMinimize and caFree
    // included.
    if (Application->MainForm() == this)
        Application->Terminate();
    else if (action == caHide)
        Hide();
    else if (action == caMinimize)
        Minimize();
    else
        Release();
}

TModalResult TCustomForm::ShowModal() {
    if (Visible() || !Enabled() || FFormState.Contains(fsModal))
        throw EInvalidOperation("Cannot make a visible window modal");
    TWidgetSet* ws = WidgetSet();
    if (!ws) throw EInvalidOperation("Cannot show a modal window without a widgetset");
    FFormState.Include(fsModal);
    FModalResult = mrNone;
    // Shared by the normal and the error path. fsModal is cleared before Hide, so an OnHide
    // handler already sees an ordinary form.
    auto endModal = [this] {
        FFormState.Exclude(fsModal);
        if (auto* peer = PeerAs<TFormPeer>()) peer->SetModal(false);
        Hide();
    };
    try {
        Show();
        if (auto* peer = PeerAs<TFormPeer>()) peer->SetModal(true);
        // A refused close puts FModalResult back to mrNone and the loop runs again: a button sets
        // mrOk, OnCloseQuery says no, and the form stays modal. Termination skips the query, so a
        // handler cannot hold the application open.
        do {
            ws->ModalLoop(*this, [this] { return FModalResult != mrNone || Application->Terminated(); });
            if (Application->Terminated())
                FModalResult = mrCancel;
            else if (FModalResult != mrNone)
                CloseModal();
        } while (FModalResult == mrNone);
    } catch (...) { // the modal showing ends, and the error goes to the caller
        endModal();
        throw;
    }
    endModal();
    // Still readable after a caFree close, because Release puts off the destruction until the
    // current events are over.
    return FModalResult;
}

// A modal form asked to close: the close query and OnClose decide (caNone keeps it open).
void TCustomForm::CloseModal() {
    // Starting from caNone makes a refused query and an OnClose that answers caNone end the same
    // way. caMinimize gets no branch of its own: the form is hidden as for caHide.
    TCloseAction action = caNone;
    if (CloseQuery()) {
        action = caHide;
        DoClose(action);
    }
    if (action == caNone)
        FModalResult = mrNone;
    else if (action == caFree)
        Release();
}

void TCustomForm::Release() { Application->ReleaseForm(this); }

void TCustomForm::SetWindowState(TWindowState value) {
    if (value == FWindowState) return;
    TWindowState old = FWindowState;
    // Stored before the peer is told, so a peer that reports the same state back is ignored by
    // PeerWindowStateChanged.
    FWindowState = value;
    if (auto* peer = PeerAs<TFormPeer>()) peer->SetWindowState(value);
    WindowStateChanged(old);
}

// The main form's minimising minimises the application (the tray icon may hide it).
void TCustomForm::WindowStateChanged(TWindowState old) {
    if (Loading() || Application->MainForm() != this) return;
    if (FWindowState == wsMinimized)
        Application->Minimize();
    else if (old == wsMinimized)
        Application->Restore();
}

// The method is noexcept, so an error that got out of Dispatch would end the program. Going
// through the message procedure lets a WndProc override see WM_CLOSE before Close runs.
void TCustomForm::PeerCloseBox() noexcept {
    Application->Dispatch(this, [this] { SendMessage(Handle(), WM_CLOSE, 0, 0); });
}

// The window has already changed, so the state is stored without being sent back to the peer.
void TCustomForm::PeerWindowStateChanged(TWindowState state) noexcept {
    Application->Dispatch(this, [this, state] {
        if (state == FWindowState) return;
        TWindowState old = FWindowState;
        FWindowState = state;
        WindowStateChanged(old);
    });
}

void TCustomForm::WndProc(TMessage& message) {
    if (message.Msg == WM_CLOSE) {
        Close();
        message.Result = 0;
        return;
    }
    TWinControl::WndProc(message);
}

void TCustomForm::CreateHandle() {
    // Placement comes before the window is made, so that it opens in its final place.
    if (!Parent()) ApplyDefaultPlacement();
    TWinControl::CreateHandle();
}

// The desktop's placement for a new window, as the form's Position asks.
void TCustomForm::ApplyDefaultPlacement() {
    TWidgetSet* ws = WidgetSet();
    if (!ws) return;
    TBounds designed = BoundsRect(), b = designed;
    switch (FPosition) {
    case poDesigned:
        return;
    case poDefault:
        b = ws->DefaultPlacement(designed);
        break;
    case poDefaultPosOnly: {
        TBounds d = ws->DefaultPlacement(designed);
        b.Left = d.Left, b.Top = d.Top;
        break;
    }
    case poDefaultSizeOnly: {
        TBounds d = ws->DefaultPlacement(designed);
        b.Width = d.Width, b.Height = d.Height;
        break;
    }
    case poScreenCenter: {
        TBounds area = ws->WorkArea();
        // An area of 1920 by 1080 at 0, 0 puts a form of 320 by 240 at 800, 420.
        b.Left = area.Left + (area.Width - b.Width) / 2;
        b.Top = area.Top + (area.Height - b.Height) / 2;
        break;
    }
    }
    SetBounds(b.Left, b.Top, b.Width, b.Height);
}

void TCustomForm::PushState() {
    TWinControl::PushState();
    auto* peer = PeerAs<TFormPeer>();
    if (!peer) return;
    peer->SetBorderStyle(FBorderStyle);
    peer->SetIcon(*FIcon);
    peer->SetWindowState(FWindowState);
    // ShowModal sets fsModal before Show, so a peer created by that showing is told here that it
    // is modal.
    peer->SetModal(FFormState.Contains(fsModal));
}

} // namespace halvix
