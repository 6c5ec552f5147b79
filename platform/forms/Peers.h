// The peer interfaces: what a control model asks of its on-screen counterpart. A model
// stores each change and forwards it to its peer only when one exists; a new peer gets the
// model's whole state pushed into it. What the user changes comes back through the model's
// public Peer... operations (TControl::PeerBoundsChanged, TComboBox::PeerTextChanged, ...),
// which run inside the application's exception boundary. Peers never throw into the model.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/FormTypes.h"

namespace halvix {

class TFont;
class TPicture;
class TStrings;

// Every control's peer. Bounds are in the parent's client coordinates; a top-level form's
// are screen coordinates of its outer frame.
class TControlPeer {
public:
    virtual ~TControlPeer() = default;

    // The peer of the parent control, or nullptr for a top-level window.
    virtual void SetParent(TControlPeer* parent) = 0;
    virtual void SetBounds(const TBounds& bounds) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // The caption of a form, button, label or panel; the edit text of a combo box.
    virtual void SetText(const std::string& text) = 0;
    virtual void SetHint(const std::string& hint) = 0;
    // What a screen reader announces for the control and what it says the control does.
    virtual void SetAccessibleName(const std::string& name) = 0;
    virtual void SetAccessibleDescription(const std::string& description) = 0;
    virtual void SetFont(const TFont& font) = 0;
    virtual void SetColor(TColor color) = 0;
    virtual void SetCursor(TCursor cursor) = 0;
    // Raises the control above its siblings (a top-level window above other windows).
    virtual void BringToFront() = 0;
    virtual void SetFocus() = 0;
};

class TFormPeer : public TControlPeer {
public:
    virtual void SetBorderStyle(TFormBorderStyle style) = 0;
    virtual void SetWindowState(TWindowState state) = 0;
    virtual void SetIcon(const TPicture& icon) = 0;
    // Shown modally: other windows of the program take no input while it is.
    virtual void SetModal(bool modal) = 0;
    // Makes the window the foreground window of the desktop.
    virtual void Activate() = 0;
};

class TButtonPeer : public TControlPeer {
public:
    // The button that Enter presses.
    virtual void SetDefault(bool isDefault) = 0;
};

class TPanelPeer : public TControlPeer {
public:
    virtual void SetBevels(TBevelCut outer, TBevelCut inner, int bevelWidth, int borderWidth) = 0;
    virtual void SetAlignment(TAlignment alignment) = 0;
};

class TBevelPeer : public TControlPeer {
public:
    virtual void SetShape(TBevelShape shape, TBevelStyle style) = 0;
};

class TLabelPeer : public TControlPeer {
public:
    virtual void SetAlignment(TAlignment alignment) = 0;
    virtual void SetWordWrap(bool wordWrap) = 0;
    virtual void SetTransparent(bool transparent) = 0;
};

class TStaticTextPeer : public TControlPeer {
public:
    virtual void SetAlignment(TAlignment alignment) = 0;
    virtual void SetBorderStyle(TStaticBorderStyle style) = 0;
};

class TImagePeer : public TControlPeer {
public:
    virtual void SetPicture(const TPicture& picture) = 0;
    // A picture that acts when clicked: the keyboard reaches it (Tab) and presses it
    // (Space, Enter), and a screen reader offers it as a button.
    virtual void SetActs(bool acts) = 0;
    virtual void SetCenter(bool center) = 0;
    virtual void SetStretch(bool stretch) = 0;
    virtual void SetTransparent(bool transparent) = 0;
};

class TComboBoxPeer : public TControlPeer {
public:
    virtual void SetStyle(TComboBoxStyle style) = 0;
    virtual void SetItems(const TStrings& items) = 0;
    // -1 for none; the edit text follows separately through SetText.
    virtual void SetItemIndex(int index) = 0;
};

class TMemoPeer : public TControlPeer {
public:
    // The whole text: the lines, each followed by CR LF.
    virtual void SetLines(const TStrings& lines) = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual void SetScrollBars(TScrollStyle scrollBars) = 0;
    virtual void SetWordWrap(bool wordWrap) = 0;
    virtual void SetBorderStyle(TBorderStyle style) = 0;
    virtual void SetAlignment(TAlignment alignment) = 0;
};

// The items of a check list box: each a line with a check box, or a header line that
// groups the items below it and has none.
struct TCheckListItemState {
    bool Checked = false;
    bool Header = false;
    bool operator==(const TCheckListItemState&) const = default;
};

class TCheckListBoxPeer : public TControlPeer {
public:
    // states holds one entry per item.
    virtual void SetItems(const TStrings& items, const std::vector<TCheckListItemState>& states) = 0;
    virtual void SetChecked(int index, bool checked) = 0;
};

// The tabs of a page control. Its pages are ordinary child controls that the model places
// and shows (only the active one is visible); the peer draws the tab row above them.
class TPageControlPeer : public TControlPeer {
public:
    virtual void SetTabs(const std::vector<std::string>& captions, int activeIndex) = 0;
};

class TSplitterPeer : public TControlPeer {
public:
    // The splitter's own alignment tells which way it drags (alTop/alBottom: up and down).
    virtual void SetAlign(TAlign align) = 0;
};

// The tray icon of a TCoolTrayIcon; not a control.
class TTrayIconPeer {
public:
    virtual ~TTrayIconPeer() = default;
    virtual void SetIcon(const TPicture& icon) = 0;
    // The tip text, empty for none.
    virtual void SetHint(const std::string& hint) = 0;
    virtual void SetVisible(bool visible) = 0;
};

} // namespace halvix
