// TSplitter: a bar between aligned controls; dragging it resizes the control aligned
// before it on the same side (for a top-aligned splitter, the one just above it), no
// smaller than MinSize. Publishes neither Visible nor Enabled.
#pragma once

#include "platform/forms/Control.h"

namespace halvix {

class TSplitter : public TControl {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    explicit TSplitter(TComponent* aOwner);

    int MinSize() const { return FMinSize; }
    void SetMinSize(int value) { FMinSize = value; }
    bool Beveled() const { return FBeveled; }
    void SetBeveled(bool value) { FBeveled = value; }
    TResizeStyle ResizeStyle() const { return FResizeStyle; }
    void SetResizeStyle(TResizeStyle value) { FResizeStyle = value; }

    // The control the splitter resizes, or nullptr.
    TControl* ResizedControl() const;
    // Moves the splitter by delta pixels along its axis (down or right is positive).
    void MoveBy(int delta);

    TNotifyEvent OnMoved;

    // Reported by the peer: the user dragged the bar by delta pixels.
    void PeerDragged(int delta) noexcept;

protected:
    void PushState() override;
    void AlignChanged() override;

private:
    int FMinSize = 30;
    bool FBeveled = false;
    TResizeStyle FResizeStyle = rsPattern;
};

} // namespace halvix
