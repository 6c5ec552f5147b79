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

    explicit TSplitter(TComponent* AOwner);

    int MinSize() const { return FMinSize; }
    void SetMinSize(int Value) { FMinSize = Value; }
    bool Beveled() const { return FBeveled; }
    void SetBeveled(bool Value) { FBeveled = Value; }
    TResizeStyle ResizeStyle() const { return FResizeStyle; }
    void SetResizeStyle(TResizeStyle Value) { FResizeStyle = Value; }

    // The control the splitter resizes, or nullptr.
    TControl* ResizedControl() const;
    // Moves the splitter by Delta pixels along its axis (down or right is positive).
    void MoveBy(int Delta);

    TNotifyEvent OnMoved;

    // Reported by the peer: the user dragged the bar by Delta pixels.
    void PeerDragged(int Delta) noexcept;

protected:
    void PushState() override;
    void AlignChanged() override;

private:
    int FMinSize = 30;
    bool FBeveled = false;
    TResizeStyle FResizeStyle = rsPattern;
};

} // namespace halvix
