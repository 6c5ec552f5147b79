// TfrmPersistor: the editor dialog of one TPersistor. It shows the persistor's rules and
// values and moves values between the persistor's form, the dialog and its store; the
// rule-editing half appears from access level 1 up, through its own Protector1. It keeps
// its geometry and the rules memo's height under the key of its own Persistor1's path.
// Opened only by TPersistor::ShowEditor or OpenEditor (the opener is OpenPersistorEditor,
// installed by RegisterPersistorEditor()).
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/Form.h"

namespace halvix {

class TButton;
class TComboBox;
class TImage;
class TLabel;
class TMemo;
class TPanel;
class TPersistor;
class TProtector;
class TSplitter;
class TStaticText;

class TfrmPersistor : public TForm {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    // Reads the dialog's description; a failure there (its persistor cannot read the key,
    // say) passes on and the dialog is not created.
    explicit TfrmPersistor(TComponent* aOwner);

    // The described components (published fields, set by name while the form is read).
    TPanel* Panel1 = nullptr;
    TMemo* memPropValues = nullptr;
    TMemo* memWhichProperties = nullptr;
    TSplitter* Splitter1 = nullptr;
    TPersistor* Persistor1 = nullptr;
    TPanel* Panel3 = nullptr;
    TStaticText* StaticText1 = nullptr;
    TImage* Image1 = nullptr;
    TImage* Image2 = nullptr;
    TImage* Image3 = nullptr;
    TButton* btnFromForm = nullptr;
    TButton* btnApply = nullptr;
    TButton* btnLoad = nullptr;
    TButton* btnSave = nullptr;
    TStaticText* StaticText2 = nullptr;
    TButton* btnCancel = nullptr;
    TButton* btnOk = nullptr;
    TComboBox* cmbUse = nullptr;
    TLabel* Label1 = nullptr;
    TProtector* Protector1 = nullptr;

    // Event handlers.
    void btnFromFormClick(TObject* sender);
    void btnApplyClick(TObject* sender);
    void btnLoadClick(TObject* sender);
    void btnSaveClick(TObject* sender);
    void btnOkClick(TObject* sender);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void FormCreate(TObject* sender);
    void cmbUseChange(TObject* sender);

    // The persistor being edited; not owned, and it must outlive the dialog.
    TPersistor* EditedPersistor = nullptr;

private:
    // The edited persistor; raises EInvalidOperation before one is set.
    TPersistor& Edited() const;
};

// Opens the editor of persistor: modal when parent is nullptr (returning once the dialog
// has closed and gone), otherwise docked without a frame into parent with align.
void OpenPersistorEditor(TPersistor& persistor, TWinControl* parent, TAlign align, const std::string& caption,
                         uint8_t accessLevel);

// The dialog's description, with its three pictures drawn in.
const std::string& PersistorEditorDescription();

} // namespace halvix
