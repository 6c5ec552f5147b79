// TfrmDemo: the demo's window. It holds a few controls whose state its Persistor1 keeps,
// a choice of store (vault, registry key or file) and of access level, and two buttons
// that open the persistor's editor modal or docked into the window's right-hand panel.
#pragma once

#include "platform/forms/Form.h"

namespace halvix {

class TButton;
class TComboBox;
class TLabel;
class TMemo;
class TPanel;
class TPersistor;

class TfrmDemo : public TForm {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    explicit TfrmDemo(TComponent* aOwner);

    TPanel* pnlControls = nullptr;
    TLabel* lblNotes = nullptr;
    TMemo* memNotes = nullptr;
    TLabel* lblColour = nullptr;
    TComboBox* cmbColour = nullptr;
    TLabel* lblStore = nullptr;
    TComboBox* cmbStore = nullptr;
    TLabel* lblLevel = nullptr;
    TComboBox* cmbLevel = nullptr;
    TButton* btnModal = nullptr;
    TButton* btnDocked = nullptr;
    TPanel* pnlDock = nullptr;
    TPersistor* Persistor1 = nullptr;

    void FormCreate(TObject* sender);
    void cmbStoreChange(TObject* sender);
    void btnModalClick(TObject* sender);
    void btnDockedClick(TObject* sender);

    // The access level chosen on the window (0 or 1).
    int ChosenLevel() const;
};

} // namespace halvix
