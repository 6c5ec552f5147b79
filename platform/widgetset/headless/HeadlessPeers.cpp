/*
 * Holds the parts of the headless peers that are more than a plain assignment. RecordParent links
 * the peers into a chain through ParentPeer, and OnScreen, EnabledOnScreen and TopLevel climb it,
 * starting with the peer itself.
 */
#include "platform/widgetset/headless/HeadlessPeers.h"

#include "platform/core/Strings.h"
#include "platform/forms/Font.h"
#include "platform/widgetset/headless/HeadlessWidgetSet.h"

namespace halvix {

// The cast goes sideways, from the peer interface to the other base of the same object, so it
// needs the run-time type; static_cast would not compile.
THeadlessPeerState* HeadlessState(TControlPeer* peer) { return dynamic_cast<THeadlessPeerState*>(peer); }

// A parent from another widgetset becomes nullptr, which makes this peer the top of its chain.
void THeadlessPeerState::RecordParent(TControlPeer* parent) { ParentPeer = HeadlessState(parent); }

void THeadlessPeerState::RecordFont(const TFont& font) {
    FontName = font.Name();
    FontHeight = font.Height();
    FontStyle = font.Style();
}

bool THeadlessPeerState::OnScreen() const {
    for (const THeadlessPeerState* p = this; p; p = p->ParentPeer)
        if (!p->Visible) return false;
    return true;
}

bool THeadlessPeerState::EnabledOnScreen() const {
    for (const THeadlessPeerState* p = this; p; p = p->ParentPeer)
        if (!p->Enabled) return false;
    return true;
}

const THeadlessPeerState& THeadlessPeerState::TopLevel() const {
    const THeadlessPeerState* p = this;
    while (p->ParentPeer) p = p->ParentPeer;
    return *p;
}

void THeadlessPanelPeer::SetBevels(TBevelCut outer, TBevelCut inner, int bevelWidth, int borderWidth) {
    BevelOuter = outer;
    BevelInner = inner;
    BevelWidth = bevelWidth;
    BorderWidth = borderWidth;
}

void THeadlessComboBoxPeer::SetItems(const TStrings& items) {
    Items.clear();
    // The strings are copied, so a later change to the model's list shows only after another
    // SetItems.
    for (int i = 0; i < items.Count(); ++i) Items.push_back(items.Get(i));
}

void THeadlessCheckListBoxPeer::SetItems(const TStrings& items,
                                         const std::vector<TCheckListItemState>& states) {
    Items.clear();
    for (int i = 0; i < items.Count(); ++i) Items.push_back(items.Get(i));
    // SetChecked indexes this vector, so it needs an entry for each item.
    States = states;
}

void THeadlessMemoPeer::SetLines(const TStrings& lines) { Text = lines.Text(); }

void THeadlessPageControlPeer::SetTabs(const std::vector<std::string>& captions, int activeIndex) {
    Tabs = captions;
    ActiveTab = activeIndex;
}

THeadlessTrayIconPeer::~THeadlessTrayIconPeer() {
    // Without this the widgetset would keep a pointer to a destroyed peer.
    if (WidgetSet) WidgetSet->RemoveTrayIcon(this);
}

} // namespace halvix
