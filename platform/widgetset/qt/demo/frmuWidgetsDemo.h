// TfrmWidgetsDemo: a form, read from its text description, that shows one control of
// every kind the widgetset offers (panels, buttons, labels, static text, a bevel, an
// image, a combo box, a memo, a page control with two sheets, a splitter, a popup menu
// with a default item, a tray icon), so that a look at the screen checks the peers.
#pragma once

#include "platform/forms/Form.h"

namespace halvix {

class TBevel;
class TButton;
class TComboBox;
class TCoolTrayIcon;
class TImage;
class TLabel;
class TMemo;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TSplitter;
class TStaticText;
class TTabSheet;

class TfrmWidgetsDemo : public TForm {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    explicit TfrmWidgetsDemo(TComponent* aOwner);

    void FormCreate(TObject* sender);
    void btnExitClick(TObject* sender);
    void cmbChoiceChange(TObject* sender);

    TPanel* pnlButtons = nullptr;
    TStaticText* stxStatus = nullptr;
    TButton* btnOk = nullptr;
    TButton* btnExit = nullptr;
    TMemo* memNotes = nullptr;
    TSplitter* splNotes = nullptr;
    TPageControl* pgcDemo = nullptr;
    TTabSheet* tabControls = nullptr;
    TTabSheet* tabMore = nullptr;
    TBevel* bvlFrame = nullptr;
    TLabel* lblCombo = nullptr;
    TComboBox* cmbChoice = nullptr;
    TLabel* lblBold = nullptr;
    TPanel* pnlBevels = nullptr;
    TImage* imgLogo = nullptr;
    TLabel* lblImage = nullptr;
    TLabel* lblMore = nullptr;
    TPopupMenu* mnuDemo = nullptr;
    TMenuItem* mitOpen = nullptr;
    TMenuItem* mitChecked = nullptr;
    TMenuItem* mitExit = nullptr;
    TCoolTrayIcon* ticDemo = nullptr;
};

} // namespace halvix
