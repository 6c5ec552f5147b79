// The description of TfrmProperties: every component of the window with its designed
// settings, in creation order, the default search list, and the persistor that keeps the
// window's place and size, the search list and the history between runs. Read when the form is made.
#include "app/frmuProperties.h"

namespace halvix {

// Component and handler names are matched as text with the HALVIX_PUBLISHED list of
// TfrmProperties, so rename both together. imSearch and ticMain share mnuSearch and ticMainClick,
// so image and tray icon act alike. The three designed menu items must not get Tag 1, since
// ConstructSearchMenu deletes items with that tag; searches are inserted at index 0, above N2, so
// the last list line comes out on top. FormResize replaces the designed widths: at Width 519
// cmbClipBoard becomes 519 - 2 * 24 = 471 wide and imSearch moves to 24 + 471 - 100 = 395.
const char* const frmPropertiesDescription = R"DFM(
object frmProperties: TfrmProperties
  Left = 192
  Top = 107
  Width = 519
  Height = 276
  Caption = 'Halvix - Properties'
  Font.Charset = 1
  Font.Color = 0
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  Position = poDefault
  OnClose = FormClose
  OnCreate = FormCreate
  OnResize = FormResize
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 0
    Top = 205
    Width = 511
    Height = 44
    Align = alBottom
    BevelOuter = bvNone
    Caption = ' '
    TabOrder = 0
    object Panel3: TPanel
      Left = 326
      Top = 0
      Width = 185
      Height = 44
      Align = alRight
      BevelOuter = bvNone
      Caption = ' '
      TabOrder = 0
      object btnExit: TButton
        Left = 12
        Top = 14
        Width = 75
        Height = 25
        Caption = 'E&xit'
        TabOrder = 0
        OnClick = btnExitClick
      end
      object btnOk: TButton
        Left = 100
        Top = 14
        Width = 75
        Height = 25
        Caption = 'OK'
        TabOrder = 1
        OnClick = btnOkClick
      end
    end
  end
  object PageControl1: TPageControl
    Left = 0
    Top = 0
    Width = 511
    Height = 205
    ActivePage = TabSheet1
    Align = alClient
    TabOrder = 1
    object TabSheet1: TTabSheet
      Caption = 'Search'
      object Bevel1: TBevel
        Left = 240
        Top = 81
        Width = 101
        Height = 33
        Shape = bsFrame
        Style = bsRaised
      end
      object imClipBoard: TImage
        Left = 3
        Top = 56
        Width = 17
        Height = 17
        Transparent = True
        OnClick = imClipBoardClick
      end
      object imSearch: TImage
        Left = 240
        Top = 80
        Width = 100
        Height = 33
        Center = True
        PopupMenu = mnuSearch
        OnClick = ticMainClick
      end
      object Label1: TLabel
        Left = 0
        Top = 164
        Width = 503
        Height = 13
        Align = alBottom
        Caption = 'Rigth click on search image to invoke search menu. Click to repeat last search.'
      end
      object cmbClipBoard: TComboBox
        Left = 24
        Top = 54
        Width = 321
        Height = 21
        Style = csDropDown
        ItemHeight = 13
        TabOrder = 0
        OnChange = cmbClipBoardChange
        OnKeyPress = cmbClipBoardKeyPress
      end
    end
    object TabSheet2: TTabSheet
      Caption = 'Customize'
      object memSearch: TMemo
        Left = 0
        Top = 0
        Width = 503
        Height = 136
        Align = alClient
        BorderStyle = bsNone
        Lines.Strings = (
          'DejaNews=http://www.dejanews.com/dnquery.xp?QRY=xxyyzz&DBS=1&ST=PS&defaultOp=AND&LNG=ALL&format=threaded&showsort=date&maxhits=100&subjects=&groups=&authors=&fromdate=&todate='
          'AltaVista=http://www.altavista.digital.com/cgi-bin/query?pg=q&what=web&kl=XX&q=xxyyzz&search.x=26&search.y=11'
          'ExpediaMaps=http://maps.expedia.com/results.asp?Place=xxyyzz&MT=&CO=20&RS=CHECKED&Form=CF'
          'Northern Lights Publications=http://www.northernlight.com/nlquery.fcg?qr=xxyyzz&qt=&pu=&qu=&si=SOURCE%5E%3D1&dx=1004&us=025&d1=&d2=&la=All&qc=All&sb.x=37&sb.y=13'
          'TechWeb=http://www.techweb.com/se/techsearch.cgi?queryText=xxyyzz&sorted=true&collname=current&publication=All&submitbutton=Search'
          'MetaCrawler=http://www.metacrawler.com/crawler?general=xxyyzz&method=0&target=&region=0&rpp=20&timeout=5&hpe=10'
          'Webster=http://work.ucsd.edu:5141/cgi-bin/http_webster?isindex=xxyyzz&method=exact'
          'SoftSeek=http://www.softseek.com/cgi-bin/search.cgi?keywords=xxyyzz&seekindex=index&maxresults=025&cb='
          'shareware.com=http://search.shareware.com/code/engine/Find?logop=and&cfrom=quick&orfile=True&hits=25&search=xxyyzz&category=MS-Windows%28all%29')
        TabOrder = 0
        WordWrap = False
      end
      object Panel2: TPanel
        Left = 0
        Top = 136
        Width = 503
        Height = 41
        Align = alBottom
        Alignment = taLeftJustify
        Caption = 'xxyyzz: the query as it is.   {xxyyzz}: the query percent-encoded.'
        TabOrder = 1
        object Panel4: TPanel
          Left = 412
          Top = 1
          Width = 90
          Height = 39
          Align = alRight
          BevelOuter = bvNone
          Caption = ' '
          TabOrder = 0
          object btnImport: TButton
            Left = 8
            Top = 7
            Width = 75
            Height = 25
            Caption = '&Import...'
            TabOrder = 0
            OnClick = btnImportClick
          end
        end
      end
    end
  end
  object mnuSearch: TPopupMenu
    OnPopup = mnuSearchPopup
    object N2: TMenuItem
      Caption = '-'
    end
    object mitProperties: TMenuItem
      Caption = '&Properties'
      Default = True
      OnClick = mitPropertiesClick
    end
    object mitExit: TMenuItem
      Caption = '&Exit'
      OnClick = mitExitClick
    end
  end
  object ticMain: TCoolTrayIcon
    CycleInterval = 0
    ShowHint = False
    PopupMenu = mnuSearch
    StartMinimized = True
    MinimizeToTray = True
    OnClick = ticMainClick
  end
  object Persistor1: TPersistor
    Tag = 256
    Storage = jsRegistry
    ExcludeMask = 0
    WhichProperties.Strings = (
      'TObject=Text'
      'TMemo=Lines'
      'TComboBox=Items,-Text'
      'TStrings=Text'
      'TForm=Left,Top,Width,Height')
    Path = 'SOFTWARE\mervik\Halvix\<FormType>'
    Options = [joAutoLoad]
  end
end
)DFM";

} // namespace halvix
