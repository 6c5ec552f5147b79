// TControl: a visual component placed on a parent windowed control. It holds its own
// state (bounds, Visible, Enabled, Hint, font, caption text, alignment) and forwards each
// change to its peer when it has one; the peer is made when the parent's window exists,
// gets the whole state pushed into it, and reports what the user changes through the
// Peer... operations. TControl publishes Left, Top, Width, Height, Cursor and Hint; its
// descendants publish the rest of what each kind offers.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/forms/FormTypes.h"

namespace halvix {

class TControlPeer;
class TWinControl;
class TCustomForm;
class TFont;
class TPopupMenu;

// An operation that the control's state does not allow.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

using TKeyPressEvent = std::function<void(TObject* sender, char& key)>;

class TControl : public TComponent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    explicit TControl(TComponent* aOwner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* aParent);

    int Left() const { return FBounds.Left; }
    int Top() const { return FBounds.Top; }
    int Width() const { return FBounds.Width; }
    int Height() const { return FBounds.Height; }
    void SetLeft(int value);
    void SetTop(int value);
    void SetWidth(int value);
    void SetHeight(int value);
    TBounds BoundsRect() const { return FBounds; }
    // Moves and sizes at once; the parent re-aligns its children afterwards.
    virtual void SetBounds(int aLeft, int aTop, int aWidth, int aHeight);
    virtual int ClientWidth() const { return FBounds.Width; }
    virtual int ClientHeight() const { return FBounds.Height; }

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign value);

    // The control's own flag; a control is on screen when it and all its parents are visible.
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Showing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool value);

    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value) { FShowHint = value; }
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);

    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* value);
    // Whether the control takes its parent's font; writing the control's own font clears it.
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);

    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* value);

    // The caption of controls that have one; the edit text of edits (VCL keeps both in one
    // window text). Descendants publish it as Caption or Text, or not at all.
    const std::string& Caption() const { return GetText(); }
    void SetCaption(const std::string& value) { SetText(value); }
    virtual const std::string& GetText() const { return FText; }
    virtual void SetText(const std::string& value);
    // The text and the hint as shown: in the user's language when they were read from the
    // form's description (what code sets later, a search's caption say, is shown as set).
    std::string ShownText() const;
    std::string ShownHint() const;
    // Whether the text or the hint was read from the description (and so is translated).
    bool TextDesigned() const { return FTextDesigned; }
    bool HintDesigned() const { return FHintDesigned; }

    // What a screen reader announces for the control (a picture has no caption to read)
    // and what it says the control does; designed texts, shown in the user's language.
    const std::string& AccessibleName() const { return FAccessibleName; }
    void SetAccessibleName(const std::string& value);
    const std::string& AccessibleDescription() const { return FAccessibleDescription; }
    void SetAccessibleDescription(const std::string& value);

    // Raises the control above its siblings (a form above other windows).
    virtual void BringToFront();
    virtual void Click();

    TNotifyEvent OnClick;
    TNotifyEvent OnResize;

    // The peer, when one exists.
    TControlPeer* Peer() const { return FPeer.get(); }
    template <class P>
    P* PeerAs() const {
        return dynamic_cast<P*>(FPeer.get());
    }
    bool HasPeer() const { return FPeer != nullptr; }
    // Makes the peer now (with the peers of the window it sits in), for whoever needs the
    // on-screen side of a form that is not shown: a screenshot, a test. Peers are otherwise
    // made when their form is first shown, so a form that stays hidden costs no toolkit
    // widgets.
    virtual void PeerNeeded();

    // What the user did, reported by the peer. Each runs inside the application's
    // exception boundary and never throws.
    void PeerBoundsChanged(const TBounds& bounds) noexcept;
    void PeerClicked() noexcept;
    // A right click or the context-menu key, at a screen position: opens PopupMenu.
    void PeerContextMenu(TPoint screenPos) noexcept;

    void SetParentComponent(TComponent* value) override;
    TComponent* GetParentComponent() const override;
    bool HasParent() const override { return true; }
    void Loaded() override;
    void Notification(TComponent* aComponent, TOperation operation) override;

protected:
    // Makes the peer when a widgetset is installed and the parent has one, pushes the
    // whole state into it (PushState; descendants push theirs after the base's), and
    // last shows it when Visible.
    virtual void CreatePeer();
    virtual void DestroyPeer();
    virtual void PushState();
    // The bounds to give the peer.
    virtual TBounds PeerBounds() const { return FBounds; }
    // Stores the flag without showing or hiding anything.
    void StoreVisible(bool value) { FVisible = value; }
    // The bounds changed (already stored): tells the peer, re-aligns, fires OnResize.
    virtual void BoundsChanged(const TBounds& old);
    virtual void Resize();
    virtual void VisibleChanged();
    virtual void TextChanged() {}
    // Whether the text is a caption, which the designer wrote; an edit's text is the user's.
    virtual bool TextIsCaption() const { return true; }
    virtual void AlignChanged() {}
    virtual void FontChanged();
    // Copies the parent's font while ParentFont holds.
    void TakeParentFont();
    bool Loading() const { return ComponentState().Contains(csLoading); }
    // Whether a control that sizes itself to its caption measures it now: not while loading
    // (the caption and the font may still change) or going, and not before it has a peer:
    // measuring loads the toolkit's fonts, so a form that stays hidden never pays for them.
    bool MayMeasureCaption() const;
    // Takes the bounds that fit extent (FitBounds) under the text's alignment.
    void FitBoundsTo(TSize extent, TAlignment alignment);
    // Stores the text without telling the peer (which reported it).
    void StoreText(const std::string& value) { FText = value; }
    // Stores the bounds without telling anyone (the layout routine and peer reports).
    void StoreBounds(const TBounds& bounds) { FBounds = bounds; }

private:
    friend class TWinControl;
    void SetBoundsFromPeer(const TBounds& bounds);

    TWinControl* FParent = nullptr;
    TBounds FBounds;
    TAlign FAlign = alNone;
    bool FVisible = true;
    bool FEnabled = true;
    bool FShowHint = false;
    bool FParentFont = true;
    bool FResizePending = false;
    bool FBoundsFromPeer = false;
    bool FTextDesigned = false;
    bool FHintDesigned = false;
    std::string FHint;
    std::string FText;
    std::string FAccessibleName;
    std::string FAccessibleDescription;
    TCursor FCursor = crDefault;
    TColor FColor = clDefault;
    std::unique_ptr<TFont> FFont;
    TPopupMenu* FPopupMenu = nullptr;
    std::unique_ptr<TControlPeer> FPeer;
};

// The form that contains the control at the top of its parent chain, or nullptr.
TCustomForm* GetParentForm(TControl* control);

} // namespace halvix
