// The description of TfrmImportSearches: the list of engines above a row with the summary
// and the buttons, and the persistor that keeps the dialog's place and size.
#include "app/frmuImportSearches.h"

namespace halvix {

// Object names and the handler name FormClose are matched as text with the HALVIX_PUBLISHED list
// of TfrmImportSearches, so a rename has to be made in both places. ModalResult 1 on btnAdd is the
// mrOk that btnImportClick waits for; with the 2 of btnCancel nothing is appended. The list fills
// what the bottom panel leaves: 269 + 44 = 313 high, and Panel2 ends at the right edge, 367 + 185
// = 552. The blank caption of lblSummary is replaced by ShowFindings.
const char* const frmImportSearchesDescription = R"DFM(
object frmImportSearches: TfrmImportSearches
  Left = 240
  Top = 150
  Width = 560
  Height = 340
  BorderStyle = bsSizeable
  Caption = 'Halvix - Import searches'
  Font.Charset = 1
  Font.Color = 0
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  OnClose = FormClose
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 0
    Top = 269
    Width = 552
    Height = 44
    Align = alBottom
    BevelOuter = bvNone
    Caption = ' '
    TabOrder = 1
    object lblSummary: TLabel
      Left = 8
      Top = 20
      Width = 300
      Height = 13
      Caption = ' '
    end
    object Panel2: TPanel
      Left = 367
      Top = 0
      Width = 185
      Height = 44
      Align = alRight
      BevelOuter = bvNone
      Caption = ' '
      TabOrder = 0
      object btnAdd: TButton
        Left = 12
        Top = 14
        Width = 75
        Height = 25
        Caption = '&Add'
        Default = True
        ModalResult = 1
        TabOrder = 0
      end
      object btnCancel: TButton
        Left = 100
        Top = 14
        Width = 75
        Height = 25
        Caption = 'Cancel'
        ModalResult = 2
        TabOrder = 1
      end
    end
  end
  object lstEngines: TCheckListBox
    Left = 0
    Top = 0
    Width = 552
    Height = 269
    Align = alClient
    TabOrder = 0
  end
  object Persistor1: TPersistor
    Storage = jsRegistry
    ExcludeMask = 0
    WhichProperties.Strings = (
      'TForm=Left,Top,Width,Height')
    Path = 'SOFTWARE\mervik\Halvix\<FormType>'
    Options = [joAutoLoad]
  end
end
)DFM";

} // namespace halvix
