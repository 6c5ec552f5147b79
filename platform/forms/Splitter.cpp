/*
 * Turns a drag into a new size for the neighbouring control. PeerDragged passes the distance to
 * MoveBy, which finds the neighbour through ResizedControl, limits the new size and fires OnMoved
 * if the size changes. The splitter does not set its own position here. The alignment decides the
 * axis, the cursor and which neighbour is resized.
 */
#include "platform/forms/Splitter.h"

#include <algorithm>

#include "platform/forms/Application.h"
#include "platform/forms/ControlProperties.h"
#include "platform/forms/Peers.h"
#include "platform/forms/WinControl.h"

namespace halvix {

// clang-format off
HALVIX_PUBLISHED(TSplitter, TControl,
    published::Align(),
    Property("Beveled", &TSplitter::Beveled, &TSplitter::SetBeveled),
    published::Color(),
    Property("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize),
    Property("ResizeStyle", &TSplitter::ResizeStyle, &TSplitter::SetResizeStyle, ResizeStyleNames),
    Property("OnMoved", &TSplitter::OnMoved));
// clang-format on

TSplitter::TSplitter(TComponent* aOwner) : TControl(aOwner) {
    StoreBounds({0, 0, 3, 100});
    SetAlign(alLeft);
}

void TSplitter::AlignChanged() {
    bool vertical = Align() == alTop || Align() == alBottom;
    SetCursor(vertical ? crVSplit : crHSplit);
    if (auto* peer = PeerAs<TSplitterPeer>()) peer->SetAlign(Align());
}

// The visible sibling of the same alignment whose edge touches the splitter's near side.
TControl* TSplitter::ResizedControl() const {
    // Edges must meet exactly: for alLeft, a control at left 0 with width 120 matches a splitter
    // at left 120. The first match in child order wins, and alignments other than the four edges
    // find none.
    TWinControl* parent = Parent();
    if (!parent) return nullptr;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (c == this || !c->Visible() || c->Align() != Align()) continue;
        bool touches = false;
        switch (Align()) {
        case alTop:
            touches = c->Top() + c->Height() == Top();
            break;
        case alBottom:
            touches = c->Top() == Top() + Height();
            break;
        case alLeft:
            touches = c->Left() + c->Width() == Left();
            break;
        case alRight:
            touches = c->Left() == Left() + Width();
            break;
        default:
            break;
        }
        if (touches) return c;
    }
    return nullptr;
}

void TSplitter::MoveBy(int delta) {
    TControl* c = ResizedControl();
    if (!c || delta == 0) return;
    TWinControl* parent = Parent();
    bool vertical = Align() == alTop || Align() == alBottom;
    // The room the other controls of both edges of this axis leave, keeping MinSize for
    // what fills the rest.
    int room = vertical ? parent->ClientRect().Height : parent->ClientRect().Width;
    // The splitter itself is counted here, so its own thickness is taken off too. The resized
    // control is left out, as its size is what is being worked out.
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* o = parent->Controls(i);
        if (o == c || !o->Visible()) continue;
        if (vertical && (o->Align() == alTop || o->Align() == alBottom)) room -= o->Height();
        if (!vertical && (o->Align() == alLeft || o->Align() == alRight)) room -= o->Width();
    }
    int size = vertical ? c->Height() : c->Width();
    // On the bottom and right edges the control lies beyond the splitter, so a positive drag
    // shrinks it.
    int grows = (Align() == alTop || Align() == alLeft) ? delta : -delta;
    // With a client width of 400, a splitter of 3 and MinSize 30, room is 397 and the limit 367; a
    // control of 120 dragged by 300 stops at 367 instead of 420. When room is too small for both
    // minimums, the outer max lets the control keep MinSize.
    int newSize = std::max(FMinSize, std::min(size + grows, room - FMinSize));
    // A drag held at a limit ends here, without OnMoved.
    if (newSize == size) return;
    if (vertical)
        c->SetHeight(newSize);
    else
        c->SetWidth(newSize);
    if (OnMoved) OnMoved(this);
}

void TSplitter::PeerDragged(int delta) noexcept {
    Application->Dispatch(this, [&] { MoveBy(delta); });
}

void TSplitter::PushState() {
    TControl::PushState();
    // AlignChanged sends nothing while there is no peer, so a new one gets the alignment here.
    if (auto* peer = PeerAs<TSplitterPeer>()) peer->SetAlign(Align());
}

} // namespace halvix
