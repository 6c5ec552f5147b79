/*
 * Builds the demonstration form from a text description embedded in the code. The constructor
 * hands that text to InitializeForm, and the HALVIX_PUBLISHED table ties the object and handler
 * names in it to the members of the class. The text and the table must therefore agree: a control
 * or handler renamed in one has to be renamed in the other and in the class. The form's create
 * event draws one picture that serves both the image on the first sheet and the tray icon; the
 * other handlers close the form and report the chosen combo entry.
 */
#include "platform/widgetset/qt/demo/frmuWidgetsDemo.h"

#include "platform/forms/Bevel.h"
#include "platform/forms/Button.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CoolTrayIcon.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Memo.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/Panel.h"
#include "platform/forms/Picture.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/Splitter.h"
#include "platform/forms/StaticText.h"
#include "platform/forms/TabSheet.h"

namespace halvix {

namespace {
// Nesting gives the parent: a control written inside a panel or sheet belongs to it, with Left and
// Top counted from there. The splitter's Top of 81 puts it below the memo, which is 80 high.
// mnuDemo serves both imgLogo and ticDemo, and imgLogo names it before its own object appears. N1
// is the one object without a Field entry in the table below.
constexpr std::string_view Description = R"(
object frmWidgetsDemo: TfrmWidgetsDemo
  Left = 40
  Top = 30
  Width = 568
  Height = 427
  Caption = 'Halvix widgets'
  OnCreate = FormCreate
  object pnlButtons: TPanel
    Align = alBottom
    Height = 44
    BevelOuter = bvNone
    Caption = ' '
    object stxStatus: TStaticText
      Left = 8
      Top = 13
      Width = 220
      Height = 19
      BorderStyle = sbsSunken
      Caption = 'Static text, sunken border'
    end
    object btnOk: TButton
      Left = 390
      Top = 10
      Caption = 'OK'
      Default = True
    end
    object btnExit: TButton
      Left = 472
      Top = 10
      Caption = 'E&xit'
      OnClick = btnExitClick
    end
  end
  object memNotes: TMemo
    Align = alTop
    Height = 80
    ScrollBars = ssVertical
    Lines.Strings = (
      'A memo aligned to the top, with a vertical scroll bar.'
      'Drag the splitter below it to change its height.'
      'The third line of the memo.')
  end
  object splNotes: TSplitter
    Top = 81
    Align = alTop
    Height = 5
  end
  object pgcDemo: TPageControl
    Align = alClient
    object tabControls: TTabSheet
      Caption = '&Controls'
      object bvlFrame: TBevel
        Left = 8
        Top = 8
        Width = 250
        Height = 118
        Shape = bsFrame
      end
      object lblCombo: TLabel
        Left = 20
        Top = 18
        Width = 120
        Caption = '&Combo box:'
      end
      object cmbChoice: TComboBox
        Left = 20
        Top = 36
        Width = 220
        Items.Strings = (
          'alpha'
          'beta'
          'gamma')
        Text = 'beta'
        OnChange = cmbChoiceChange
      end
      object lblBold: TLabel
        Left = 20
        Top = 76
        Width = 200
        Height = 16
        Caption = 'A bold label'
        Font.Style = [fsBold]
      end
      object pnlBevels: TPanel
        Left = 276
        Top = 8
        Width = 260
        Height = 56
        BevelInner = bvLowered
        BorderWidth = 2
        Caption = 'Panel, raised and lowered'
      end
      object imgLogo: TImage
        Left = 276
        Top = 76
        Width = 100
        Height = 60
        Center = True
        PopupMenu = mnuDemo
      end
      object lblImage: TLabel
        Left = 386
        Top = 84
        Width = 150
        Height = 40
        WordWrap = True
        Caption = 'Right-click the picture for its menu'
      end
    end
    object tabMore: TTabSheet
      Caption = '&More'
      object lblMore: TLabel
        Left = 12
        Top = 12
        Width = 300
        Caption = 'The second sheet'
      end
    end
  end
  object mnuDemo: TPopupMenu
    object mitOpen: TMenuItem
      Caption = '&Open (the default item)'
      Default = True
    end
    object mitChecked: TMenuItem
      Caption = 'C&hecked item'
      Checked = True
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object mitExit: TMenuItem
      Caption = 'E&xit'
      OnClick = btnExitClick
    end
  end
  object ticDemo: TCoolTrayIcon
    Hint = 'Halvix widgets'
    PopupMenu = mnuDemo
  end
end
)";

// A small picture drawn here: a blue disc with a white bar, on transparency.
void DrawLogo(TPicture& picture) {
    // With an even side the centre falls between pixels 19 and 20, hence the doubled coordinates
    // below.
    constexpr int side = 40;
    // Sizing comes first, so that the pixels written below exist.
    picture.SetSize(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Twice the distance from the centre, kept in whole numbers: x = 0 gives -39, 19 gives
            // -1, 20 gives 1 and 39 gives 39, so the disc is symmetric.
            int dx = 2 * x - side + 1, dy = 2 * y - side + 1;
            // Both sides of the test are doubled lengths squared, so side stands for the radius of
            // 20. In row 0, dy * dy is 1521, which leaves 79 for dx * dx and paints x = 16 to 23.
            // Pixels outside the disc are not written.
            if (dx * dx + dy * dy <= side * side) picture.SetPixel(x, y, 0xFF3060C0);
        }
    // Drawn after the disc, since it overwrites it. The bar is 24 wide and 6 high, with 8 columns
    // free on either side and 17 rows above and below.
    picture.FillRect(8, 17, side - 16, 6, 0xFFFFFFFF);
}
} // namespace

// clang-format off
HALVIX_PUBLISHED(TfrmWidgetsDemo, TForm,
    Method("FormCreate", &TfrmWidgetsDemo::FormCreate),
    Method("btnExitClick", &TfrmWidgetsDemo::btnExitClick),
    Method("cmbChoiceChange", &TfrmWidgetsDemo::cmbChoiceChange),
    Field("pnlButtons", &TfrmWidgetsDemo::pnlButtons),
    Field("stxStatus", &TfrmWidgetsDemo::stxStatus),
    Field("btnOk", &TfrmWidgetsDemo::btnOk),
    Field("btnExit", &TfrmWidgetsDemo::btnExit),
    Field("memNotes", &TfrmWidgetsDemo::memNotes),
    Field("splNotes", &TfrmWidgetsDemo::splNotes),
    Field("pgcDemo", &TfrmWidgetsDemo::pgcDemo),
    Field("tabControls", &TfrmWidgetsDemo::tabControls),
    Field("tabMore", &TfrmWidgetsDemo::tabMore),
    Field("bvlFrame", &TfrmWidgetsDemo::bvlFrame),
    Field("lblCombo", &TfrmWidgetsDemo::lblCombo),
    Field("cmbChoice", &TfrmWidgetsDemo::cmbChoice),
    Field("lblBold", &TfrmWidgetsDemo::lblBold),
    Field("pnlBevels", &TfrmWidgetsDemo::pnlBevels),
    Field("imgLogo", &TfrmWidgetsDemo::imgLogo),
    Field("lblImage", &TfrmWidgetsDemo::lblImage),
    Field("lblMore", &TfrmWidgetsDemo::lblMore),
    Field("mnuDemo", &TfrmWidgetsDemo::mnuDemo),
    Field("mitOpen", &TfrmWidgetsDemo::mitOpen),
    Field("mitChecked", &TfrmWidgetsDemo::mitChecked),
    Field("mitExit", &TfrmWidgetsDemo::mitExit),
    Field("ticDemo", &TfrmWidgetsDemo::ticDemo));
// clang-format on

TfrmWidgetsDemo::TfrmWidgetsDemo(TComponent* aOwner) : TForm(aOwner) { InitializeForm(Description); }

// Reached by name through OnCreate in the description. It uses imgLogo and ticDemo unchecked, so
// both must be set before the event runs.
void TfrmWidgetsDemo::FormCreate(TObject*) {
    DrawLogo(*imgLogo->Picture());
    // Comes after the drawing: an empty picture would show in the tray as the Qt peer's plain
    // square.
    ticDemo->SetIcon(imgLogo->Picture());
}

// Shared by the Exit button and the menu's Exit item, so it also runs from the tray icon's menu.
// The Qt widgetset turns off quitting on the last closed window, so Qt itself does not end the
// program here.
void TfrmWidgetsDemo::btnExitClick(TObject*) { Close(); }

// Replaces the whole caption: choosing gamma shows "Chosen: gamma".
void TfrmWidgetsDemo::cmbChoiceChange(TObject*) { stxStatus->SetCaption("Chosen: " + cmbChoice->Text()); }

} // namespace halvix
