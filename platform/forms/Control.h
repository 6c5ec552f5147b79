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

using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

class TControl : public TComponent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);

    int Left() const { return FBounds.Left; }
    int Top() const { return FBounds.Top; }
    int Width() const { return FBounds.Width; }
    int Height() const { return FBounds.Height; }
    void SetLeft(int Value);
    void SetTop(int Value);
    void SetWidth(int Value);
    void SetHeight(int Value);
    TBounds BoundsRect() const { return FBounds; }
    // Moves and sizes at once; the parent re-aligns its children afterwards.
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    virtual int ClientWidth() const { return FBounds.Width; }
    virtual int ClientHeight() const { return FBounds.Height; }

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);

    // The control's own flag; a control is on screen when it and all its parents are visible.
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Showing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);

    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value) { FShowHint = Value; }
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);

    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* Value);
    // Whether the control takes its parent's font; writing the control's own font clears it.
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);

    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* Value);

    // The caption of controls that have one; the edit text of edits (VCL keeps both in one
    // window text). Descendants publish it as Caption or Text, or not at all.
    const std::string& Caption() const { return GetText(); }
    void SetCaption(const std::string& Value) { SetText(Value); }
    virtual const std::string& GetText() const { return FText; }
    virtual void SetText(const std::string& Value);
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
    void SetAccessibleName(const std::string& Value);
    const std::string& AccessibleDescription() const { return FAccessibleDescription; }
    void SetAccessibleDescription(const std::string& Value);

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
    void PeerBoundsChanged(const TBounds& Bounds) noexcept;
    void PeerClicked() noexcept;
    // A right click or the context-menu key, at a screen position: opens PopupMenu.
    void PeerContextMenu(TPoint ScreenPos) noexcept;

    void SetParentComponent(TComponent* Value) override;
    TComponent* GetParentComponent() const override;
    bool HasParent() const override { return true; }
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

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
    void StoreVisible(bool Value) { FVisible = Value; }
    // The bounds changed (already stored): tells the peer, re-aligns, fires OnResize.
    virtual void BoundsChanged(const TBounds& Old);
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
    void StoreText(const std::string& Value) { FText = Value; }
    // Stores the bounds without telling anyone (the layout routine and peer reports).
    void StoreBounds(const TBounds& Bounds) { FBounds = Bounds; }

private:
    friend class TWinControl;
    void SetBoundsFromPeer(const TBounds& Bounds);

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
TCustomForm* GetParentForm(TControl* Control);

} // namespace halvix
