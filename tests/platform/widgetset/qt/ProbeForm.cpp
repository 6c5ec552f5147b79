/*
 * Builds a small form from a text description and records what its event handlers receive. The
 * constructor registers the classes and then loads the description, whose object and handler names
 * have their counterparts in the HALVIX_PUBLISHED table. The handlers append to Log in the order
 * they run, so a test can act on a widget or a model and compare the result. Failure and
 * KeyReplacement steer two of the handlers.
 */
#include "ProbeForm.h"

#include "platform/forms/Control.h"
#include "platform/forms/FormsClasses.h"

namespace halvix {

namespace {
// The tests' expected geometry comes from these numbers, so a change here changes them too. N1 is
// described but has no published field.
constexpr std::string_view Description = R"(
object frmProbe: TfrmProbe
  Left = 100
  Top = 80
  Width = 408
  Height = 327
  Caption = 'Probe'
  object pnlBottom: TPanel
    Align = alBottom
    Height = 40
    Caption = 'Bottom'
    object btnGo: TButton
      Left = 8
      Top = 8
      Caption = '&Go'
      OnClick = btnGoClick
    end
  end
  object memTop: TMemo
    Align = alTop
    Height = 60
    Lines.Strings = (
      'one'
      'two')
  end
  object splTop: TSplitter
    Top = 61
    Align = alTop
    Height = 5
  end
  object pgcPages: TPageControl
    Align = alClient
    object tabOne: TTabSheet
      Caption = 'One'
      object cmbText: TComboBox
        Left = 8
        Top = 8
        Items.Strings = (
          'alpha'
          'beta')
        OnChange = cmbTextChange
        OnKeyPress = cmbTextKeyPress
      end
      object lblNote: TLabel
        Left = 8
        Top = 40
        Caption = 'Note'
        PopupMenu = mnuNote
      end
    end
    object tabTwo: TTabSheet
      Caption = 'Two'
    end
  end
  object mnuNote: TPopupMenu
    object mitOpen: TMenuItem
      Caption = '&Open'
      Default = True
      OnClick = mitOpenClick
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object mitExit: TMenuItem
      Caption = 'E&xit'
      OnClick = mitExitClick
    end
  end
end
)";
} // namespace

// clang-format off
HALVIX_PUBLISHED(TfrmProbe, TForm,
    Method("btnGoClick", &TfrmProbe::btnGoClick),
    Method("cmbTextChange", &TfrmProbe::cmbTextChange),
    Method("cmbTextKeyPress", &TfrmProbe::cmbTextKeyPress),
    Method("mitOpenClick", &TfrmProbe::mitOpenClick),
    Method("mitExitClick", &TfrmProbe::mitExitClick),
    Field("pnlBottom", &TfrmProbe::pnlBottom),
    Field("btnGo", &TfrmProbe::btnGo),
    Field("memTop", &TfrmProbe::memTop),
    Field("splTop", &TfrmProbe::splTop),
    Field("pgcPages", &TfrmProbe::pgcPages),
    Field("tabOne", &TfrmProbe::tabOne),
    Field("tabTwo", &TfrmProbe::tabTwo),
    Field("cmbText", &TfrmProbe::cmbText),
    Field("lblNote", &TfrmProbe::lblNote),
    Field("mnuNote", &TfrmProbe::mnuNote),
    Field("mitOpen", &TfrmProbe::mitOpen),
    Field("mitExit", &TfrmProbe::mitExit));
// clang-format on

// The description names forms-layer classes only; the tests make the probe in many places.
TfrmProbe::TfrmProbe(TComponent* aOwner) : TForm(aOwner) {
    // Must come before InitializeForm, which needs the classes that the description names.
    RegisterFormsClasses();
    InitializeForm(Description);
}

void TfrmProbe::btnGoClick(TObject*) {
    // Thrown before the entry is made, so a failed click leaves no "go" in Log.
    if (!Failure.empty()) throw EInvalidOperation(Failure);
    Log.push_back("go");
}

void TfrmProbe::cmbTextChange(TObject*) { Log.push_back("change:" + cmbText->Text()); }

void TfrmProbe::cmbTextKeyPress(TObject*, char& key) {
    // Logged before the replacement: typing d with 'Z' set still records "key:d".
    Log.push_back(std::string("key:") + key);
    // The key is a reference, so the caller sees the new value. An empty optional leaves it alone,
    // which keeps '\0' usable as a replacement.
    if (KeyReplacement) key = *KeyReplacement;
}

void TfrmProbe::mitOpenClick(TObject*) { Log.push_back("open"); }

void TfrmProbe::mitExitClick(TObject*) { Log.push_back("exit"); }

} // namespace halvix
