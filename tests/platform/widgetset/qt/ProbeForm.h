// TfrmProbe: a small described form with one control of most kinds, whose handlers record
// what reached them, for the tests of the Qt peers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Button.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Memo.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/Panel.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/Splitter.h"
#include "platform/forms/TabSheet.h"

namespace halvix {

class TfrmProbe : public TForm {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    explicit TfrmProbe(TComponent* aOwner);

    void btnGoClick(TObject* sender);
    void cmbTextChange(TObject* sender);
    void cmbTextKeyPress(TObject* sender, char& key);
    void mitOpenClick(TObject* sender);
    void mitExitClick(TObject* sender);

    TPanel* pnlBottom = nullptr;
    TButton* btnGo = nullptr;
    TMemo* memTop = nullptr;
    TSplitter* splTop = nullptr;
    TPageControl* pgcPages = nullptr;
    TTabSheet* tabOne = nullptr;
    TTabSheet* tabTwo = nullptr;
    TComboBox* cmbText = nullptr;
    TLabel* lblNote = nullptr;
    TPopupMenu* mnuNote = nullptr;
    TMenuItem* mitOpen = nullptr;
    TMenuItem* mitExit = nullptr;

    // What the handlers saw, in order: "go", "change:<text>", "key:<c>", "open", "exit".
    std::vector<std::string> Log;
    // Makes btnGoClick fail with this message.
    std::string Failure;
    // Replaces each key that cmbTextKeyPress sees ('\0' to swallow it).
    std::optional<char> KeyReplacement;
};

} // namespace halvix
