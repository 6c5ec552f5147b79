// TLabel: a caption drawn on its parent; no window of its own. With AutoSize (the default)
// it is as large as its caption in its font, measured by the widgetset, whenever the
// caption, the font or AutoSize change and once loaded; a right-justified label keeps its
// right edge, and a word-wrapped one its width (its height follows the wrapped lines).
// Only a label with a peer is measured: one on a form never shown keeps its described
// bounds until its peer is made (the form shown, PeerNeeded), which measures it.
#pragma once

#include "platform/forms/Control.h"

namespace halvix {

class TLabel : public TControl {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    explicit TLabel(TComponent* aOwner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

    void Loaded() override;

protected:
    void CreatePeer() override;
    void PushState() override;
    void TextChanged() override { AdjustBounds(); }
    void FontChanged() override;

private:
    void AdjustBounds();

    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    bool FWordWrap = false;
    bool FTransparent = false;
};

} // namespace halvix
