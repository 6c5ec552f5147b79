/*
 * Shows a picture through a peer. Each setter stores its value and passes it on at once if there
 * is a peer; PushState sends all the stored values together, so what was set without a peer is not
 * lost. The control keeps one TPicture for its whole life and copies new images into it.
 */
#include "platform/forms/Image.h"

#include "platform/forms/ControlProperties.h"
#include "platform/forms/Peers.h"
#include "platform/forms/Picture.h"

namespace halvix {

// clang-format off
HALVIX_PUBLISHED(TImage, TControl,
    published::Align(),
    Property("Center", &TImage::Center, &TImage::SetCenter),
    published::Enabled(),
    Property("Picture", &TImage::Picture, &TImage::SetPicture),
    published::PopupMenu(),
    published::ShowHint(),
    Property("Stretch", &TImage::Stretch, &TImage::SetStretch),
    Property("Transparent", &TImage::Transparent, &TImage::SetTransparent),
    published::Visible(),
    published::OnClick());
// clang-format on

TImage::TImage(TComponent* aOwner) : TControl(aOwner), FPicture(std::make_unique<TPicture>()) {
    StoreBounds({0, 0, 105, 105});
    // SetPicture does not call the peer itself but depends on this handler, which also serves code
    // that changes the object returned by Picture().
    FPicture->OnChange = [this](TObject*) {
        if (auto* peer = PeerAs<TImagePeer>()) peer->SetPicture(*FPicture);
    };
}

// Defined here, where TPicture is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
TImage::~TImage() = default;

void TImage::SetPicture(TPicture* value) { FPicture->Assign(value); }

void TImage::SetCenter(bool value) {
    FCenter = value;
    if (auto* peer = PeerAs<TImagePeer>()) peer->SetCenter(value);
}

void TImage::SetStretch(bool value) {
    FStretch = value;
    if (auto* peer = PeerAs<TImagePeer>()) peer->SetStretch(value);
}

void TImage::SetTransparent(bool value) {
    FTransparent = value;
    if (auto* peer = PeerAs<TImagePeer>()) peer->SetTransparent(value);
}

void TImage::PushState() {
    TControl::PushState();
    if (auto* peer = PeerAs<TImagePeer>()) {
        peer->SetPicture(*FPicture);
        peer->SetCenter(FCenter);
        peer->SetStretch(FStretch);
        peer->SetTransparent(FTransparent);
        // The peer learns only whether a click handler is assigned at the time of the push.
        peer->SetActs(OnClick != nullptr);
    }
}

} // namespace halvix
