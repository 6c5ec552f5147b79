// TButton: a push button. Clicking it sets the ModalResult of the form at the top of its
// parent chain (ending a modal showing there) before its OnClick runs.
#pragma once

#include "platform/forms/WinControl.h"

namespace halvix {

class TButton : public TWinControl {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    explicit TButton(TComponent* aOwner);

    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }
    // The button that Enter presses, and the one that Escape presses.
    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }

    void Click() override;

protected:
    void PushState() override;

private:
    TModalResult FModalResult = mrNone;
    bool FDefault = false;
    bool FCancel = false;
};

} // namespace halvix
