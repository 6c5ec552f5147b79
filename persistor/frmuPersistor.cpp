// TfrmPersistor's handlers, its geometry kept in the registry, and the opener through
// which TPersistor::OpenEditor shows it modally or docks it.
#include "persistor/frmuPersistor.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "persistor/Persistor.h"
#include "persistor/PresetList.h"
#include "persistor/RegistryValue.h"
#include "platform/core/Conversions.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Memo.h"
#include "platform/forms/Panel.h"
#include "platform/forms/Splitter.h"
#include "platform/forms/StaticText.h"
#include "protector/Protector.h"
#include "strutils/strutils.h"

namespace halvix {

// clang-format off
HALVIX_PUBLISHED(TfrmPersistor, TForm,
    Field("Panel1", &TfrmPersistor::Panel1),
    Field("memPropValues", &TfrmPersistor::memPropValues),
    Field("memWhichProperties", &TfrmPersistor::memWhichProperties),
    Field("Splitter1", &TfrmPersistor::Splitter1),
    Field("Persistor1", &TfrmPersistor::Persistor1),
    Field("Panel3", &TfrmPersistor::Panel3),
    Field("StaticText1", &TfrmPersistor::StaticText1),
    Field("Image1", &TfrmPersistor::Image1),
    Field("Image2", &TfrmPersistor::Image2),
    Field("Image3", &TfrmPersistor::Image3),
    Field("btnFromForm", &TfrmPersistor::btnFromForm),
    Field("btnApply", &TfrmPersistor::btnApply),
    Field("btnLoad", &TfrmPersistor::btnLoad),
    Field("btnSave", &TfrmPersistor::btnSave),
    Field("StaticText2", &TfrmPersistor::StaticText2),
    Field("btnCancel", &TfrmPersistor::btnCancel),
    Field("btnOk", &TfrmPersistor::btnOk),
    Field("cmbUse", &TfrmPersistor::cmbUse),
    Field("Label1", &TfrmPersistor::Label1),
    Field("Protector1", &TfrmPersistor::Protector1),
    Method("btnFromFormClick", &TfrmPersistor::btnFromFormClick),
    Method("btnApplyClick", &TfrmPersistor::btnApplyClick),
    Method("btnLoadClick", &TfrmPersistor::btnLoadClick),
    Method("btnSaveClick", &TfrmPersistor::btnSaveClick),
    Method("btnOkClick", &TfrmPersistor::btnOkClick),
    Method("FormCloseQuery", &TfrmPersistor::FormCloseQuery),
    Method("FormCreate", &TfrmPersistor::FormCreate),
    Method("cmbUseChange", &TfrmPersistor::cmbUseChange));
// clang-format on

namespace {

// One number of the dialog's geometry, kept as a registry value of that name.
struct TGeometryValue {
    TControl* Control;
    std::string Name;
    int (TControl::*Get)() const;
    void (TControl::*Set)(int);
};

// The five numbers, in the order they are restored and saved.
std::vector<TGeometryValue> Geometry(TfrmPersistor& f) {
    TMemo* rules = f.memWhichProperties;
    // The dialog's Height comes before the memo's, so that BoundedExtent measures the memo against
    // the restored dialog and not the designed one. The memo's value is named
    // "memWhichProperties.Height", which keeps it apart from the dialog's "Height".
    return {{&f, "Left", &TControl::Left, &TControl::SetLeft},
            {&f, "Top", &TControl::Top, &TControl::SetTop},
            {&f, "Height", &TControl::Height, &TControl::SetHeight},
            {&f, "Width", &TControl::Width, &TControl::SetWidth},
            {rules, rules->Name() + ".Height", &TControl::Height, &TControl::SetHeight}};
}

// Text rather than a number makes WriteRegistryValue store REG_SZ, 266 as "266". Persistor1 has
// the same key as its store, and ReadRegistry raises ERegistryException on a value whose data is a
// REG_DWORD.
Variant CurrentText(const TGeometryValue& g) { return Variant(IntToStr((g.Control->*g.Get)())); }

// The dialog itself keeps on the desktop (TCustomForm::SetBounds); the rules memo's height
// keeps within the dialog: zero or less keeps the designed height.
int BoundedExtent(const TGeometryValue& g, int value) {
    // With a parent's client height of 300, a stored 900 becomes 300, and a stored 0 gives back
    // the memo's present height. A control without a parent, as the dialog is while being created,
    // takes the value unchanged.
    TWinControl* parent = g.Control->Parent();
    if (!parent) return value;
    if (value <= 0) return (g.Control->*g.Get)();
    return std::min(value, parent->ClientHeight());
}

} // namespace

TfrmPersistor::TfrmPersistor(TComponent* aOwner) : TForm(aOwner) {
    // The description is read first because it sets the published fields; Image1 and the other
    // pointers used below are null until then.
    InitializeForm(PersistorEditorDescription());
    // What a screen reader says for the controls that have no caption: the pictures show
    // where the transfer buttons beside them move the values.
    Image1->SetAccessibleName("The form");
    Image2->SetAccessibleName("The editor");
    Image3->SetAccessibleName("The file");
    memWhichProperties->SetAccessibleName("Which properties");
    memPropValues->SetAccessibleName("Property values");
    cmbUse->SetAccessibleName("Preset");
}

TPersistor& TfrmPersistor::Edited() const {
    if (!EditedPersistor) throw EInvalidOperation("The persistor editor has no persistor to edit");
    return *EditedPersistor;
}

void TfrmPersistor::btnFromFormClick(TObject*) {
    TPersistor& p = Edited();
    // Rule edits must reach the persistor before it collects, since GetPropertyNames works from
    // the persistor's own rule list and not from the memo.
    p.WhichProperties()->SetText(memWhichProperties->Lines()->Text());
    p.CollectValues();
    memPropValues->Lines()->SetText(p.ValueList()->Text());
}

void TfrmPersistor::btnApplyClick(TObject*) {
    TPersistor& p = Edited();
    p.WhichProperties()->SetText(memWhichProperties->Lines()->Text());
    p.ValueList()->SetText(memPropValues->Lines()->Text());
    p.ApplyValues();
}

void TfrmPersistor::btnLoadClick(TObject*) {
    TPersistor& p = Edited();
    // ReadStore fills only the value list, from whichever store the persistor's Storage selects,
    // so the edited form keeps its settings until btnApplyClick.
    p.ReadStore();
    memPropValues->Lines()->SetText(p.ValueList()->Text());
}

void TfrmPersistor::btnSaveClick(TObject*) {
    TPersistor& p = Edited();
    // WriteStore saves the persistor's value list, not the memo, so the edited text has to be
    // copied in first. The rules are not handed over here.
    p.ValueList()->SetText(memPropValues->Lines()->Text());
    p.WriteStore();
}

// Hands over the rules alone; edited values reach the persistor through btnApplyClick or
// btnSaveClick.
void TfrmPersistor::btnOkClick(TObject*) {
    Edited().WhichProperties()->SetText(memWhichProperties->Lines()->Text());
}

void TfrmPersistor::cmbUseChange(TObject*) {
    int index = cmbUse->ItemIndex();
    // ItemIndex is negative when no item is selected, and Strings must not be asked for such a
    // place.
    std::string name = index >= 0 ? cmbUse->Items()->Strings(index) : std::string();
    std::string rules = PresetList().Values(name);
    // The preset replaces the memo's whole text instead of adding to it, and the persistor learns
    // of it only from a later handler such as btnOkClick.
    memWhichProperties->Lines()->SetText(ReplaceAllText(rules, "|", "\r\n"));
}

void TfrmPersistor::FormCreate(TObject*) {
    TStrings& presets = PresetList();
    for (int i = 0; i < presets.Count(); ++i) cmbUse->Items()->Add(presets.Names(i));
    for (const TGeometryValue& g : Geometry(*this)) {
        // The present value is the fallback, so a dialog with nothing stored keeps its designed
        // geometry. The key comes from the dialog's own Persistor1, not from the edited persistor.
        Variant value =
            ReadRegistryValue(HKEY_LOCAL_MACHINE, Persistor1->ExpandPath(), g.Name, CurrentText(g));
        (g.Control->*g.Set)(BoundedExtent(g, StrToInt(VarToStr(value))));
    }
}

// The close decision passes through unchanged; this handler only uses the moment to save the
// geometry.
void TfrmPersistor::FormCloseQuery(TObject*, bool&) {
    for (const TGeometryValue& g : Geometry(*this))
        WriteRegistryValue(HKEY_LOCAL_MACHINE, Persistor1->ExpandPath(), g.Name, CurrentText(g));
}

void OpenPersistorEditor(TPersistor& persistor, TWinControl* parent, TAlign align, const std::string& caption,
                         uint8_t accessLevel) {
    // The unique_ptr destroys the dialog if a step of the setup throws, although Application is
    // already its owner.
    auto dialog = std::make_unique<TfrmPersistor>(Application);
    dialog->EditedPersistor = &persistor;
    // Only the rules are filled in; the values memo waits for btnFromFormClick or btnLoadClick.
    dialog->memWhichProperties->Lines()->SetText(persistor.WhichProperties()->Text());
    if (!caption.empty()) dialog->SetCaption(caption);
    // Set before the dialog is shown, so that the rule-editing half is already settled when it
    // appears.
    dialog->Protector1->SetAccessLevel(accessLevel);
    if (!parent) {
        // The modal result is not used; the dialog goes even when saving its geometry failed.
        dialog->ShowModal();
        return;
    }
    TfrmPersistor* docked = dialog.release(); // the application owns it from here
    docked->SetParent(parent);
    docked->SetBorderStyle(bsNone);
    docked->SetAlign(align);
    // Shown last, once parented, frameless and aligned, so that it does not first appear as a
    // separate window.
    docked->Show();
}

} // namespace halvix
