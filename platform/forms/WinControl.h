// TWinControl: a control with a window handle and child controls. The handle (and the
// peer) is made on first request, parents first, and then for every child; it carries a
// replaceable message procedure whose default passes each message to WndProc. The
// control lays out its aligned children itself (AlignControls), so that the geometry
// is the same with or without a screen.
#pragma once

#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/Messages.h"

namespace halvix {

class TWinControl : public TControl {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    explicit TWinControl(TComponent* aOwner);
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    // Raises EListError outside 0 .. ControlCount() - 1. Children are in z-order, the
    // lowest first.
    TControl* Controls(int index) const;
    bool ContainsControl(const TControl* control) const;

    // The window handle, made (with the parents' first) when it does not exist yet. The
    // handle carries the window's message procedure; it makes no peer by itself: a peer
    // comes with the form's first showing, or from PeerNeeded.
    HWND Handle();
    bool HandleAllocated() const { return FHandle != 0; }
    void HandleNeeded() { Handle(); }

    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int value) { FTabOrder = value; }
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value) { FTabStop = value; }

    // The client area in the control's own coordinates: where aligned children go.
    virtual TBounds ClientRect() const;
    // Places the visible children aligned to edges or to the remaining area. Children of
    // one alignment go in the order of their position on that side; changed, the child
    // that moved or appeared, goes first among equals. Waits while the control is being
    // read from a description, whose settings arrive one by one.
    void AlignControls(TControl* changed = nullptr);
    // Suspends re-aligning while several children change.
    void DisableAlign() { ++FAlignLevel; }
    void EnableAlign();

    void PeerNeeded() override;

    void SetFocus();
    void BringToFront() override;

    TKeyPressEvent OnKeyPress;

    // A character key typed in the control, before it takes effect; the handler may
    // change key or set it to 0 to swallow it. Reported by the peer.
    void PeerKeyPress(char& key) noexcept;

    // Lays out the children once the description has been read.
    void Loaded() override;

protected:
    // Every message of the window arrives here by default; unhandled ones go to
    // DefaultHandler.
    virtual void WndProc(TMessage& message);
    virtual void DefaultHandler(TMessage& message);
    virtual void KeyPress(char& key);

    virtual void CreateHandle();
    virtual void DestroyHandle();
    void CreatePeer() override;
    void DestroyPeer() override;
    void PushState() override;
    void BoundsChanged(const TBounds& old) override;
    void VisibleChanged() override;
    void FontChanged() override;

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);

    std::vector<TControl*> FControls;
    HWND FHandle = 0;
    WNDPROC FDefWndProc = 0;
    int FAlignLevel = 0;
    int FTabOrder = -1;
    bool FTabStop = false;
    bool FAligning = false;
};

} // namespace halvix
