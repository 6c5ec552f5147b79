// TStaticText: a caption in a window of its own, with an optional border. With AutoSize
// (the default) it is as large as its caption in its font plus a margin of two pixels on
// every side, whenever the caption, the font or AutoSize change and once loaded. As with
// TLabel, only a static text with a peer is measured; making its peer measures it.
#pragma once

#include "platform/forms/WinControl.h"

namespace halvix {

class TStaticText : public TWinControl {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    explicit TStaticText(TComponent* aOwner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    TStaticBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TStaticBorderStyle value);

    void Loaded() override;

    // What an autosized static text adds to its caption's extent, across and down.
    static constexpr int AutoSizeMargin = 4;

protected:
    void CreatePeer() override;
    void PushState() override;
    void TextChanged() override { AdjustBounds(); }
    void FontChanged() override;

private:
    void AdjustBounds();

    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    TStaticBorderStyle FBorderStyle = sbsNone;
};

} // namespace halvix
