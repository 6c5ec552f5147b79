// TMemo: a multi-line edit whose text is its Lines. Publishes Lines, Enabled, ReadOnly,
// ScrollBars, WordWrap and BorderStyle, but not Text (Text() is there for code). The
// user's edits come back through PeerTextChanged and fire OnChange.
#pragma once

#include <memory>
#include <string_view>

#include "platform/forms/WinControl.h"

namespace halvix {

class TStrings;
class TStringList;

class TMemo : public TWinControl {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    explicit TMemo(TComponent* aOwner);
    ~TMemo() override;

    TStrings* Lines() const;
    // Copies the given lines.
    void SetLines(TStrings* value);
    // The lines each followed by CR LF; setting splits at line breaks.
    std::string Text() const;
    void SetText(const std::string& value) override;
    const std::string& GetText() const override;

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool value) { FWantReturns = value; }
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool value) { FWantTabs = value; }

    TNotifyEvent OnChange;

    // Reported by the peer: the user's whole text after an edit.
    void PeerTextChanged(const std::string& newText) noexcept;

protected:
    virtual void Change();
    void PushState() override;

private:
    void LinesChanged();

    std::unique_ptr<TStringList> FLines;
    mutable std::string FTextCache;
    bool FReadOnly = false;
    TScrollStyle FScrollBars = ssNone;
    bool FWordWrap = true;
    TBorderStyle FBorderStyle = bsSingle;
    TAlignment FAlignment = taLeftJustify;
    bool FWantReturns = true;
    bool FWantTabs = false;
    bool FFromPeer = false;
};

} // namespace halvix
