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

TImage::TImage(TComponent* AOwner) : TControl(AOwner), FPicture(std::make_unique<TPicture>()) {
    StoreBounds({0, 0, 105, 105});
    FPicture->OnChange = [this](TObject*) {
        if (auto* peer = PeerAs<TImagePeer>()) peer->SetPicture(*FPicture);
    };
}

TImage::~TImage() = default;

void TImage::SetPicture(TPicture* Value) { FPicture->Assign(Value); }

void TImage::SetCenter(bool Value) {
    FCenter = Value;
    if (auto* peer = PeerAs<TImagePeer>()) peer->SetCenter(Value);
}

void TImage::SetStretch(bool Value) {
    FStretch = Value;
    if (auto* peer = PeerAs<TImagePeer>()) peer->SetStretch(Value);
}

void TImage::SetTransparent(bool Value) {
    FTransparent = Value;
    if (auto* peer = PeerAs<TImagePeer>()) peer->SetTransparent(Value);
}

void TImage::PushState() {
    TControl::PushState();
    if (auto* peer = PeerAs<TImagePeer>()) {
        peer->SetPicture(*FPicture);
        peer->SetCenter(FCenter);
        peer->SetStretch(FStretch);
        peer->SetTransparent(FTransparent);
    }
}

} // namespace halvix
