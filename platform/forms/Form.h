// TCustomForm and TForm: a top-level window, or a control docked into another one. A form
// class reads its embedded description when constructed (InitializeForm): the described
// components are created, Loaded reaches the form and then each of them, then OnCreate
// runs. Forms start hidden; Show, Hide, Close (with its close action and close query),
// ShowModal (a button's ModalResult ends it), Release, Minimize and Restore. The window's
// message procedure turns WM_CLOSE (the close box) into Close(); Close() by code sends no
// message. Publishes Caption and no Text.
#pragma once

#include <memory>
#include <string_view>

#include "platform/forms/WinControl.h"

namespace halvix {

class TPicture;

enum TFormStateFlag { fsCreating, fsVisible, fsShowing, fsModal, fsActivated };
using TFormState = TSet<TFormStateFlag>;

using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;

class TCustomForm : public TWinControl {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    explicit TCustomForm(TComponent* aOwner);
    ~TCustomForm() override;

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition value) { FPosition = value; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState value);
    TPicture* Icon() const { return FIcon.get(); }
    void SetIcon(TPicture* value);
    TFormState FormState() const { return FFormState; }

    // The outer size minus the frame; setting them changes the outer size.
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientWidth(int value);
    void SetClientHeight(int value);
    TBounds ClientRect() const override;
    TFrameMetrics Frame() const;

    void SetVisible(bool value) override;
    // A top-level window set by code (restored settings included) keeps on the desktop:
    // see KeepOnScreen. The described bounds, read while loading, stay as designed.
    void SetBounds(int aLeft, int aTop, int aWidth, int aHeight) override;
    void Show();
    // Close queries OnCloseQuery, runs OnClose with caHide (caNone, caFree or caMinimize
    // if the handler says so) and acts on it; the main form's close ends the application.
    // A modal form's Close only sets ModalResult to mrCancel.
    void Close();
    virtual bool CloseQuery();
    // Shows the form modally until ModalResult is set (then CloseQuery and OnClose decide),
    // hides it and returns the result. Raises EInvalidOperation for a visible form.
    virtual TModalResult ShowModal();
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    // Destroys the form once the events being handled are over.
    void Release();
    void Minimize() { SetWindowState(wsMinimized); }
    void Restore() { SetWindowState(wsNormal); }
    // Brings the window to the front and makes it the foreground window.
    void BringToFront() override;
    bool Active() const { return FActive; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    // Reported by the peer.
    void PeerCloseBox() noexcept;
    void PeerWindowStateChanged(TWindowState state) noexcept;

    // Stored for descriptions written by the original designer; nothing reads them.
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int value) { FPixelsPerInch = value; }
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int value) { FTextHeight = value; }
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool value) { FOldCreateOrder = value; }

protected:
    // Reads the class's description into the form, then runs OnCreate (whose errors are
    // reported, and the form is created all the same). Called by a form class's
    // constructor; an error while reading passes on and the form is not created.
    void InitializeForm(std::string_view description);
    virtual void DoCreate();
    virtual void DoClose(TCloseAction& action);
    void WndProc(TMessage& message) override;
    void CreateHandle() override;
    void PushState() override;
    void VisibleChanged() override;
    void Loaded() override;

private:
    void ApplyDefaultPlacement();
    void WindowStateChanged(TWindowState old);
    void CloseModal();

    TFormBorderStyle FBorderStyle = bsSizeable;
    TPosition FPosition = poDesigned;
    TWindowState FWindowState = wsNormal;
    std::unique_ptr<TPicture> FIcon;
    TFormState FFormState;
    TModalResult FModalResult = mrNone;
    bool FActive = false;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
    bool FOldCreateOrder = false;
};

// The form class that descriptions and programs derive from.
class TForm : public TCustomForm {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    using TCustomForm::TCustomForm;
};

} // namespace halvix
