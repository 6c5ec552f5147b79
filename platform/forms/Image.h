// TImage: shows a TPicture, at its top-left corner, centred or stretched; no window of
// its own. Publishes Picture, Center, Stretch, Transparent and PopupMenu.
#pragma once

#include <memory>

#include "platform/forms/Control.h"

namespace halvix {

class TPicture;

class TImage : public TControl {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    explicit TImage(TComponent* aOwner);
    ~TImage() override;

    TPicture* Picture() const { return FPicture.get(); }
    // Copies the given picture.
    void SetPicture(TPicture* value);
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

protected:
    void PushState() override;

private:
    std::unique_ptr<TPicture> FPicture;
    bool FCenter = false;
    bool FStretch = false;
    bool FTransparent = false;
};

} // namespace halvix
