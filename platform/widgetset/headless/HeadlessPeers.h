// The peers of the headless widgetset: each records what its model pushed into it, so
// tests can check that the screen side follows the models, and knows its model, so the
// simulated user (THeadlessUser) can report actions through it. One class per control
// kind; the registration table is in HeadlessWidgetSet.cpp.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Peers.h"
#include "platform/forms/Picture.h"

namespace halvix {

// The header holds only references and pointers to these classes, so declarations are enough.
class TControl;
class TCoolTrayIcon;
class THeadlessWidgetSet;

// What every headless peer records, whatever its kind.
class THeadlessPeerState {
public:
    // Only a reference is kept, so the model has to live for as long as its peer is used.
    explicit THeadlessPeerState(TControl& model) : Model(model) {}
    virtual ~THeadlessPeerState() = default;

    // Visible, and every parent peer visible too.
    bool OnScreen() const;
    // Enabled, and every parent peer enabled too. An enabled button in a disabled panel has
    // Enabled true but gives false here.
    bool EnabledOnScreen() const;
    // The peer at the top of the parent chain.
    const THeadlessPeerState& TopLevel() const;

    TControl& Model;
    // Not owned, and nullptr at the top of the chain. The chain queries follow it, so it must not
    // be left pointing at a destroyed parent.
    THeadlessPeerState* ParentPeer = nullptr;
    TBounds Bounds;
    // A peer starts hidden, and OnScreen is false for it and everything inside it until
    // SetVisible(true). Enabled starts the other way round.
    bool Visible = false;
    bool Enabled = true;
    // Set by SetText, and by SetLines in a memo; the later call wins.
    std::string Text;
    std::string Hint;
    std::string AccessibleName;
    std::string AccessibleDescription;
    // The font is kept as three plain values. Until the first SetFont the name is empty and the
    // height 0.
    std::string FontName;
    int FontHeight = 0;
    TFontStyles FontStyle;
    TColor Color = clDefault;
    TCursor Cursor = crDefault;
    // A count and not a flag, so a test can tell one raise from two. The order among siblings is
    // not recorded.
    int RaiseCount = 0;
    // SetFocus sets it on this peer alone and does not clear it on the peer that had the focus
    // before.
    bool Focused = false;

protected:
    void RecordParent(TControlPeer* parent);
    void RecordFont(const TFont& font);
};

// The state of a headless peer, or nullptr for another widgetset's peer or none.
THeadlessPeerState* HeadlessState(TControlPeer* peer);

// A headless peer of interface I: the shared operations record into the state.
template <class I>
class THeadlessPeer : public I, public THeadlessPeerState {
public:
    using THeadlessPeerState::THeadlessPeerState;

    // The setters here only store: they check nothing, tell the model nothing, and the last push
    // wins. A test that needs to know how often a value was pushed cannot learn it from these
    // fields.
    void SetParent(TControlPeer* parent) override { RecordParent(parent); }
    void SetBounds(const TBounds& bounds) override { Bounds = bounds; }
    void SetVisible(bool visible) override { Visible = visible; }
    void SetEnabled(bool enabled) override { Enabled = enabled; }
    void SetText(const std::string& text) override { Text = text; }
    void SetHint(const std::string& hint) override { Hint = hint; }
    void SetAccessibleName(const std::string& name) override { AccessibleName = name; }
    void SetAccessibleDescription(const std::string& description) override {
        AccessibleDescription = description;
    }
    void SetFont(const TFont& font) override { RecordFont(font); }
    void SetColor(TColor color) override { Color = color; }
    void SetCursor(TCursor cursor) override { Cursor = cursor; }
    void BringToFront() override { ++RaiseCount; }
    void SetFocus() override { Focused = true; }
};

// Activate is counted separately and leaves Focused alone, so activation and focus can be tested
// apart.
class THeadlessFormPeer : public THeadlessPeer<TFormPeer> {
public:
    using THeadlessPeer::THeadlessPeer;
    void SetBorderStyle(TFormBorderStyle style) override { BorderStyle = style; }
    void SetWindowState(TWindowState state) override { WindowState = state; }
    void SetIcon(const TPicture& icon) override { Icon.Assign(&icon); }
    // Only recorded: it runs no modal loop and disables no other form.
    void SetModal(bool modal) override { Modal = modal; }
    void Activate() override { ++ActivateCount; }

    // These starting values stand until the model pushes its own, so reading bsSizeable does not
    // prove that SetBorderStyle was called.
    TFormBorderStyle BorderStyle = bsSizeable;
    TWindowState WindowState = wsNormal;
    TPicture Icon;
    bool Modal = false;
    int ActivateCount = 0;
};

class THeadlessButtonPeer : public THeadlessPeer<TButtonPeer> {
public:
    using THeadlessPeer::THeadlessPeer;
    // Changes this button only; another button that was the default keeps its flag until its own
    // SetDefault(false).
    void SetDefault(bool isDefault) override { Default = isDefault; }
    bool Default = false;
};

class THeadlessPanelPeer : public THeadlessPeer<TPanelPeer> {
public:
    using THeadlessPeer::THeadlessPeer;
    // The four values arrive together, so a test never sees a new bevel with an old width.
    void SetBevels(TBevelCut outer, TBevelCut inner, int bevelWidth, int borderWidth) override;
    void SetAlignment(TAlignment alignment) override { Alignment = alignment; }
    TBevelCut BevelOuter = bvNone, BevelInner = bvNone;
    int BevelWidth = 0, BorderWidth = 0;
    // Starts centred, unlike the label, static text and memo peers, which start left-justified.
    TAlignment Alignment = taCenter;
};

class THeadlessBevelPeer : public THeadlessPeer<TBevelPeer> {
public:
    using THeadlessPeer::THeadlessPeer;
    // The comma joins two complete assignments, as assignment binds more tightly than the comma.
    void SetShape(TBevelShape shape, TBevelStyle style) override { Shape = shape, Style = style; }
    TBevelShape Shape = bsBox;
    TBevelStyle Style = bsLowered;
};

class THeadlessLabelPeer : public THeadlessPeer<TLabelPeer> {
public:
    using THeadlessPeer::THeadlessPeer;
    void SetAlignment(TAlignment alignment) override { Alignment = alignment; }
    void SetWordWrap(bool wordWrap) override { WordWrap = wordWrap; }
    void SetTransparent(bool transparent) override { Transparent = transparent; }
    TAlignment Alignment = taLeftJustify;
    bool WordWrap = false, Transparent = false;
};

class THeadlessStaticTextPeer : public THeadlessPeer<TStaticTextPeer> {
public:
    using THeadlessPeer::THeadlessPeer;
    void SetAlignment(TAlignment alignment) override { Alignment = alignment; }
    // BorderStyle has a type of its own here; the form and memo peers use the same name with other
    // enumerations.
    void SetBorderStyle(TStaticBorderStyle style) override { BorderStyle = style; }
    TAlignment Alignment = taLeftJustify;
    TStaticBorderStyle BorderStyle = sbsNone;
};

class THeadlessImagePeer : public THeadlessPeer<TImagePeer> {
public:
    using THeadlessPeer::THeadlessPeer;
    // The picture is kept in the peer's own TPicture, and nothing is drawn from it.
    void SetPicture(const TPicture& picture) override { Picture.Assign(&picture); }
    void SetCenter(bool center) override { Center = center; }
    void SetStretch(bool stretch) override { Stretch = stretch; }
    void SetTransparent(bool transparent) override { Transparent = transparent; }
    void SetActs(bool acts) override { Acts = acts; }
    TPicture Picture;
    // Independent flags: Center and Stretch may both be true, and the peer does not decide between
    // them.
    bool Center = false, Stretch = false, Transparent = false, Acts = false;
};

class THeadlessComboBoxPeer : public THeadlessPeer<TComboBoxPeer> {
public:
    using THeadlessPeer::THeadlessPeer;
    void SetStyle(TComboBoxStyle style) override { Style = style; }
    void SetItems(const TStrings& items) override;
    // Stored without a look at Items, and SetItems leaves it alone. After a change of items the
    // two agree only once the model has pushed the index as well.
    void SetItemIndex(int index) override { ItemIndex = index; }
    TComboBoxStyle Style = csDropDown;
    std::vector<std::string> Items;
    // -1 refers to no item.
    int ItemIndex = -1;
};

// There is no list of lines: SetLines puts them into the inherited Text as one string, which is
// what a test compares.
class THeadlessMemoPeer : public THeadlessPeer<TMemoPeer> {
public:
    using THeadlessPeer::THeadlessPeer;
    void SetLines(const TStrings& lines) override;
    void SetReadOnly(bool readOnly) override { ReadOnly = readOnly; }
    void SetScrollBars(TScrollStyle scrollBars) override { ScrollBars = scrollBars; }
    void SetWordWrap(bool wordWrap) override { WordWrap = wordWrap; }
    void SetBorderStyle(TBorderStyle style) override { BorderStyle = style; }
    void SetAlignment(TAlignment alignment) override { Alignment = alignment; }
    bool ReadOnly = false, WordWrap = false;
    TScrollStyle ScrollBars = ssNone;
    TBorderStyle BorderStyle = bsNone;
    TAlignment Alignment = taLeftJustify;
};

class THeadlessCheckListBoxPeer : public THeadlessPeer<TCheckListBoxPeer> {
public:
    using THeadlessPeer::THeadlessPeer;
    void SetItems(const TStrings& items, const std::vector<TCheckListItemState>& states) override;
    // at() throws std::out_of_range for an index without a state. A negative index becomes a huge
    // unsigned number in the cast and throws as well.
    void SetChecked(int index, bool checked) override { States.at(std::size_t(index)).Checked = checked; }
    std::vector<std::string> Items;
    // Runs parallel to Items: States[2] belongs to Items[2]. SetItems replaces both lists, while
    // SetChecked changes one mark in place.
    std::vector<TCheckListItemState> States;
};

class THeadlessPageControlPeer : public THeadlessPeer<TPageControlPeer> {
public:
    using THeadlessPeer::THeadlessPeer;
    // Captions and active index come in one call, so ActiveTab belongs to the list in Tabs.
    void SetTabs(const std::vector<std::string>& captions, int activeIndex) override;
    std::vector<std::string> Tabs;
    // -1 until the first SetTabs, as there are no tabs to point at.
    int ActiveTab = -1;
};

class THeadlessSplitterPeer : public THeadlessPeer<TSplitterPeer> {
public:
    using THeadlessPeer::THeadlessPeer;
    void SetAlign(TAlign align) override { Align = align; }
    // Holds alNone until the model pushes a side.
    TAlign Align = alNone;
};

// A container with nothing of its own to show (a tab sheet, a plain windowed control).
class THeadlessWinControlPeer : public THeadlessPeer<TControlPeer> {
public:
    using THeadlessPeer::THeadlessPeer;
};

// Not built on THeadlessPeerState: it has no parent, bounds or font, and keeps its own Model, Hint
// and Visible. HeadlessState and the on-screen queries therefore do not apply to it.
class THeadlessTrayIconPeer : public TTrayIconPeer {
public:
    // Stores the pointer without entering the icon in the widgetset's list; that is left to the
    // creator, while the destructor does the removal.
    THeadlessTrayIconPeer(TCoolTrayIcon& model, THeadlessWidgetSet* widgetSet)
        : Model(model), WidgetSet(widgetSet) {}
    // Leaves the widgetset's list of icons.
    ~THeadlessTrayIconPeer() override;
    void SetIcon(const TPicture& icon) override { Icon.Assign(&icon); }
    void SetHint(const std::string& hint) override { Hint = hint; }
    void SetVisible(bool visible) override { Visible = visible; }

    TCoolTrayIcon& Model;
    // Nothing in this class changes it, so it has to be cleared from outside before the widgetset
    // goes, or the destructor would call into a dead object.
    THeadlessWidgetSet* WidgetSet; // nullptr once the widgetset is gone
    TPicture Icon;
    std::string Hint;
    bool Visible = false;
};

} // namespace halvix
