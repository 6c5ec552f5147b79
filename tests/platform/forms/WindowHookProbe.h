// TWindowHookProbe: a non-visual test component that stands where a form-state component
// sits in a form description. Like such a component, it hooks its owner's message
// procedure when constructed (which makes the owner's window in the middle of reading),
// unhooks itself when the close message passes, and records what it saw when loaded.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/forms/FormTypes.h"
#include "platform/forms/Messages.h"

namespace halvix {

class TWindowHookProbe : public TComponent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    explicit TWindowHookProbe(TComponent* aOwner);
    ~TWindowHookProbe() override;

    void Loaded() override;
    bool Hooked() const { return FProc != 0; }

    // The messages that reached the hook.
    std::vector<UINT> Seen;
    // At the loaded notification: the owner's bounds, and the names of the components
    // the owner held then.
    TBounds LoadedBounds;
    std::vector<std::string> LoadedSiblings;

private:
    void Handle(TMessage& message);
    void Unhook();

    HWND FWindow = 0;
    WNDPROC FProc = 0;
    WNDPROC FSaved = 0;
};

} // namespace halvix
