/*
 * Keeps the text of a multi-line edit in one string list and mirrors it to the peer. Text set by
 * code, edits made directly to Lines() and the user's typing all go into that list, whose OnChange
 * leads to LinesChanged. From there the lines go to the peer, unless they came from it, and Change
 * reports them to the program.
 */
#include "platform/forms/Memo.h"

#include <utility>

#include "platform/core/StringList.h"
#include "platform/forms/Application.h"
#include "platform/forms/ControlProperties.h"
#include "platform/forms/Peers.h"

namespace halvix {

// clang-format off
HALVIX_PUBLISHED(TMemo, TWinControl,
    published::Align(),
    Property("Alignment", &TMemo::Alignment, &TMemo::SetAlignment, AlignmentNames),
    Property("BorderStyle", &TMemo::BorderStyle, &TMemo::SetBorderStyle, BorderStyleNames),
    published::Color(),
    published::Enabled(),
    published::Font(),
    Property("Lines", &TMemo::Lines, &TMemo::SetLines),
    published::ParentFont(),
    published::PopupMenu(),
    Property("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly),
    Property("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars, ScrollStyleNames),
    published::ShowHint(),
    published::TabOrder(),
    published::TabStop(),
    published::Visible(),
    Property("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns),
    Property("WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs),
    Property("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap),
    Property("OnChange", &TMemo::OnChange),
    published::OnClick(),
    published::OnKeyPress());
// clang-format on

TMemo::TMemo(TComponent* aOwner) : TWinControl(aOwner), FLines(std::make_unique<TStringList>()) {
    StoreBounds({0, 0, 185, 89});
    SetTabStop(true);
    FLines->OnChange = [this](TObject*) { LinesChanged(); };
}

// The handler is taken off first because it calls into this memo: a change raised while the list
// is being destroyed must not reach a half-destroyed object.
TMemo::~TMemo() { FLines->OnChange = nullptr; }

TStrings* TMemo::Lines() const { return FLines.get(); }

void TMemo::SetLines(TStrings* value) { FLines->Assign(value); }

std::string TMemo::Text() const { return FLines->Text(); }

// The peer is not called here; LinesChanged does that when the list reports the change. SetLines
// works the same way.
void TMemo::SetText(const std::string& value) { FLines->SetText(value); }

// The reference points to FTextCache, which each call fills anew from the lines. A caller that
// needs the old text after another call must copy it.
const std::string& TMemo::GetText() const {
    FTextCache = FLines->Text();
    return FTextCache;
}

// Every change of the text reports OnChange, whether by code or by the user.
void TMemo::LinesChanged() {
    // The flag spares the peer only the user's own text: what OnChange writes is shown.
    if (!std::exchange(FFromPeer, false))
        if (auto* peer = PeerAs<TMemoPeer>()) peer->SetLines(*FLines);
    // During loading the peer still receives the lines, but OnChange stays quiet.
    if (!Loading()) Change();
}

void TMemo::Change() {
    if (OnChange) OnChange(this);
}

// Dispatch keeps an exception from an OnChange handler from leaving this noexcept function, which
// would end the program. When the user types "ab", LinesChanged clears the flag before it runs
// Change, so a handler that then sets "AB" causes a second LinesChanged that does update the peer.
void TMemo::PeerTextChanged(const std::string& newText) noexcept {
    Application->Dispatch(this, [&] {
        FFromPeer = true; // the peer shows the text already
        FLines->SetText(newText);
        FFromPeer = false; // when the text was the same, no change came to take it
    });
}

// Like the setters below, this stores the value first, so that one set without a peer waits for
// PushState.
void TMemo::SetReadOnly(bool value) {
    FReadOnly = value;
    if (auto* peer = PeerAs<TMemoPeer>()) peer->SetReadOnly(value);
}

void TMemo::SetScrollBars(TScrollStyle value) {
    FScrollBars = value;
    if (auto* peer = PeerAs<TMemoPeer>()) peer->SetScrollBars(value);
}

void TMemo::SetWordWrap(bool value) {
    FWordWrap = value;
    if (auto* peer = PeerAs<TMemoPeer>()) peer->SetWordWrap(value);
}

void TMemo::SetBorderStyle(TBorderStyle value) {
    FBorderStyle = value;
    if (auto* peer = PeerAs<TMemoPeer>()) peer->SetBorderStyle(value);
}

void TMemo::SetAlignment(TAlignment value) {
    FAlignment = value;
    if (auto* peer = PeerAs<TMemoPeer>()) peer->SetAlignment(value);
}

void TMemo::PushState() {
    TWinControl::PushState();
    if (auto* peer = PeerAs<TMemoPeer>()) {
        peer->SetLines(*FLines);
        peer->SetReadOnly(FReadOnly);
        peer->SetScrollBars(FScrollBars);
        peer->SetWordWrap(FWordWrap);
        peer->SetBorderStyle(FBorderStyle);
        peer->SetAlignment(FAlignment);
    }
}

} // namespace halvix
