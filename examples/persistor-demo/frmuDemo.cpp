// TfrmDemo's description and handlers.
#include "examples/persistor-demo/frmuDemo.h"

#include "persistor/Persistor.h"
#include "platform/forms/Button.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/Memo.h"
#include "platform/forms/Panel.h"

namespace halvix {

// clang-format off
HALVIX_PUBLISHED(TfrmDemo, TForm,
    Field("pnlControls", &TfrmDemo::pnlControls),
    Field("lblNotes", &TfrmDemo::lblNotes),
    Field("memNotes", &TfrmDemo::memNotes),
    Field("lblColour", &TfrmDemo::lblColour),
    Field("cmbColour", &TfrmDemo::cmbColour),
    Field("lblStore", &TfrmDemo::lblStore),
    Field("cmbStore", &TfrmDemo::cmbStore),
    Field("lblLevel", &TfrmDemo::lblLevel),
    Field("cmbLevel", &TfrmDemo::cmbLevel),
    Field("btnModal", &TfrmDemo::btnModal),
    Field("btnDocked", &TfrmDemo::btnDocked),
    Field("pnlDock", &TfrmDemo::pnlDock),
    Field("Persistor1", &TfrmDemo::Persistor1),
    Method("FormCreate", &TfrmDemo::FormCreate),
    Method("cmbStoreChange", &TfrmDemo::cmbStoreChange),
    Method("btnModalClick", &TfrmDemo::btnModalClick),
    Method("btnDockedClick", &TfrmDemo::btnDockedClick));
// clang-format on

namespace {

// Object names here are matched to the names published with Field above, and event values such as
// btnModalClick to those published with Method, so a rename has to be made in both places. The
// item order of the two drop-down lists carries meaning: cmbStore's position indexes Stores and
// StorePaths, and cmbLevel's position is the access level itself. Persistor1 starts with the same
// store and path as index 0 of those tables.
const char* const Description = R"DFM(
object frmDemo: TfrmDemo
  Left = 120
  Top = 100
  Width = 760
  Height = 420
  Caption = 'Persistor demo'
  OnCreate = FormCreate
  object pnlControls: TPanel
    Left = 0
    Top = 0
    Width = 260
    Height = 393
    Align = alLeft
    BevelOuter = bvNone
    TabOrder = 0
    object lblNotes: TLabel
      Left = 8
      Top = 8
      Width = 60
      Height = 13
      Caption = 'Notes:'
    end
    object memNotes: TMemo
      Left = 8
      Top = 24
      Width = 240
      Height = 120
      ScrollBars = ssVertical
      TabOrder = 0
    end
    object lblColour: TLabel
      Left = 8
      Top = 156
      Width = 60
      Height = 13
      Caption = 'Colour:'
    end
    object cmbColour: TComboBox
      Left = 80
      Top = 152
      Width = 168
      Height = 21
      Items.Strings = (
        'Red'
        'Green'
        'Blue')
      TabOrder = 1
    end
    object lblStore: TLabel
      Left = 8
      Top = 220
      Width = 60
      Height = 13
      Caption = 'Store:'
    end
    object cmbStore: TComboBox
      Left = 80
      Top = 216
      Width = 168
      Height = 21
      Style = csDropDownList
      Items.Strings = (
        'Vault (in memory)'
        'Registry key'
        'Text file')
      TabOrder = 2
      OnChange = cmbStoreChange
    end
    object lblLevel: TLabel
      Left = 8
      Top = 252
      Width = 70
      Height = 13
      Caption = 'Access level:'
    end
    object cmbLevel: TComboBox
      Left = 80
      Top = 248
      Width = 168
      Height = 21
      Style = csDropDownList
      Items.Strings = (
        '0: values only'
        '1: values and rules')
      TabOrder = 3
    end
    object btnModal: TButton
      Left = 8
      Top = 290
      Width = 116
      Height = 25
      Caption = 'Open editor'
      TabOrder = 4
      OnClick = btnModalClick
    end
    object btnDocked: TButton
      Left = 132
      Top = 290
      Width = 116
      Height = 25
      Caption = 'Dock editor'
      TabOrder = 5
      OnClick = btnDockedClick
    end
  end
  object pnlDock: TPanel
    Left = 260
    Top = 0
    Width = 492
    Height = 393
    Align = alClient
    BevelOuter = bvLowered
    Caption = 'The docked editor appears here'
    TabOrder = 1
  end
  object Persistor1: TPersistor
    Storage = jsInternal
    ExcludeMask = 0
    WhichProperties.Strings = (
      'TForm=Left,Top,Width,Height'
      'TMemo=Lines'
      'TComboBox=Text')
    Path = '<Formname>'
    Options = []
  end
end
)DFM";

// Where each store keeps the values, by the index of cmbStore.
const TPersistorStorage Stores[] = {jsInternal, jsRegistry, jsFile};
// Runs parallel to Stores: the entry at an index is the path for the storage at that index. A
// further store needs an entry in both arrays and in cmbStore's items, all at the same position,
// or cmbStoreChange pairs a store with the wrong path or reads past the end.
const char* const StorePaths[] = {"<Formname>", "\\Software\\Halvix\\Demo\\<Formname>",
                                  "persistor-demo.values"};

} // namespace

// InitializeForm has to come first: the control pointers are null until it has built the controls
// from Description, and the calls after it dereference them.
TfrmDemo::TfrmDemo(TComponent* aOwner) : TForm(aOwner) {
    InitializeForm(Description);
    // The labels beside these controls name them on screen; a screen reader needs it said.
    memNotes->SetAccessibleName("Notes");
    cmbColour->SetAccessibleName("Colour");
    cmbStore->SetAccessibleName("Store");
    cmbLevel->SetAccessibleName("Access level");
}

// Reached through OnCreate in the description. It picks the in-memory store and level 1, so both
// drop-down lists show a choice before the user touches them.
void TfrmDemo::FormCreate(TObject*) {
    cmbStore->SetItemIndex(0);
    cmbLevel->SetItemIndex(1);
    // Called directly so that Persistor1 matches the list without relying on SetItemIndex to raise
    // OnChange. A second run would do no harm, as it sets the same two values again.
    cmbStoreChange(cmbStore);
}

// Sets store and path together from one index, so a registry path is not left paired with the file
// store. Index 2, for example, gives jsFile with "persistor-demo.values". The sender is ignored,
// which lets FormCreate call this too.
void TfrmDemo::cmbStoreChange(TObject*) {
    // A negative index means nothing is selected and falls back to 0, the in-memory store; used as
    // it is, it would read before the start of both arrays.
    int index = cmbStore->ItemIndex() < 0 ? 0 : cmbStore->ItemIndex();
    Persistor1->SetStorage(Stores[index]);
    Persistor1->SetPath(StorePaths[index]);
}

// No selection (-1) and the first item (0) both give 0, and any later item gives 1. The result
// therefore fits the uint8_t casts in the button handlers, and a third level would need this
// mapping changed.
int TfrmDemo::ChosenLevel() const { return cmbLevel->ItemIndex() < 1 ? 0 : 1; }

// The level is read at the click, so a change in cmbLevel counts from the next opening.
void TfrmDemo::btnModalClick(TObject*) { Persistor1->ShowEditor("", uint8_t(ChosenLevel())); }

// The description puts no controls in pnlDock, so what the loop deletes was docked by an earlier
// click; a control designed into that panel would be deleted as well. The loop ends because a
// deleted control leaves its parent's list, which makes the next one Controls(0).
void TfrmDemo::btnDockedClick(TObject*) {
    // One docked editor at a time: the one there goes first.
    while (pnlDock->ControlCount() > 0) delete pnlDock->Controls(0);
    Persistor1->OpenEditor(pnlDock, alClient, "", uint8_t(ChosenLevel()));
}

} // namespace halvix
