// The description of TfrmPersistor: every component of the dialog with its designed
// settings, in creation order, with the three pictures drawn in when first asked for.
// Tag 16777216 is visibility level 1: shown from access level 1 up.
#include "persistor/frmuPersistor.h"

#include "persistor/EditorPictures.h"
#include "platform/forms/Picture.h"
#include "strutils/strutils.h"

namespace halvix {

namespace {

// Names are bound by text: component names and the handlers given to OnClick and the like must
// match the Field and Method entries in frmuPersistor.cpp. The alTop parts stack downwards: Panel1
// ends at 50, memWhichProperties at 183, Splitter1 at 188 and Panel3 at 256, where memPropValues
// takes the rest. Persistor1 lacks joAutoStore, so the close hook stores nothing for it;
// FormCloseQuery saves the geometry under the same Path, whose <Formname> becomes frmPersistor.
// Everything between the raw string's delimiters, the note after Cursor included, is part of the
// text.
const char* const DescriptionTemplate = R"DFM(
object frmPersistor: TfrmPersistor
  Left = 266
  Top = 94
  Width = 493
  Height = 400
  Caption = 'Persistor'
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  OnCloseQuery = FormCloseQuery
  OnCreate = FormCreate
  object Splitter1: TSplitter
    Left = 0
    Top = 183
    Width = 485
    Height = 5
    Cursor = -15  // the vertical resizing pointer
    Align = alTop
    Tag = 16777216
  end
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 485
    Height = 50
    Align = alTop
    BevelOuter = bvNone
    Tag = 16777216
    Visible = False
    TabOrder = 0
    object Label1: TLabel
      Left = 136
      Top = 24
      Width = 25
      Height = 13
      Caption = 'Help:'
      Tag = 16777216
      Visible = False
    end
    object StaticText2: TStaticText
      Left = 0
      Top = 0
      Width = 105
      Height = 17
      Caption = ' Which properties'
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = [fsBold]
      TabOrder = 0
    end
    object btnCancel: TButton
      Left = 69
      Top = 20
      Width = 52
      Height = 25
      Caption = 'Cancel'
      ModalResult = 2
      Tag = 16777216
      Visible = False
      TabOrder = 1
    end
    object btnOk: TButton
      Left = 5
      Top = 20
      Width = 60
      Height = 25
      Caption = 'Ok'
      ModalResult = 1
      TabOrder = 2
      OnClick = btnOkClick
    end
    object cmbUse: TComboBox
      Left = 164
      Top = 22
      Width = 145
      Height = 21
      Style = csDropDown
      ItemHeight = 13
      Tag = 16777216
      Visible = False
      TabOrder = 3
      OnChange = cmbUseChange
    end
  end
  object memPropValues: TMemo
    Left = 0
    Top = 256
    Width = 485
    Height = 117
    Align = alClient
    ScrollBars = ssVertical
    TabOrder = 1
  end
  object memWhichProperties: TMemo
    Left = 0
    Top = 50
    Width = 485
    Height = 133
    Align = alTop
    ScrollBars = ssVertical
    Tag = 16777216
    Visible = False
    TabOrder = 2
  end
  object Panel3: TPanel
    Left = 0
    Top = 188
    Width = 485
    Height = 68
    Align = alTop
    TabOrder = 3
    object Image1: TImage
      Left = 16
      Top = 32
      Width = 25
      Height = 25
      Picture.Data = {IMAGE1}
    end
    object Image2: TImage
      Left = 140
      Top = 35
      Width = 25
      Height = 25
      Picture.Data = {IMAGE2}
    end
    object Image3: TImage
      Left = 269
      Top = 32
      Width = 20
      Height = 22
      Picture.Data = {IMAGE3}
    end
    object StaticText1: TStaticText
      Left = 1
      Top = 1
      Width = 483
      Height = 17
      Align = alTop
      Caption = 'Property Values'
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = [fsBold]
      TabOrder = 0
    end
    object btnFromForm: TButton
      Left = 47
      Top = 27
      Width = 90
      Height = 17
      Caption = 'Form to Ed ->'
      TabOrder = 1
      OnClick = btnFromFormClick
    end
    object btnApply: TButton
      Left = 47
      Top = 44
      Width = 90
      Height = 17
      Caption = '<- Ed to Form'
      TabOrder = 2
      OnClick = btnApplyClick
    end
    object btnLoad: TButton
      Left = 170
      Top = 44
      Width = 90
      Height = 17
      Caption = '<- File to Ed'
      TabOrder = 3
      OnClick = btnLoadClick
    end
    object btnSave: TButton
      Left = 170
      Top = 27
      Width = 90
      Height = 17
      Caption = 'Ed to File ->'
      TabOrder = 4
      OnClick = btnSaveClick
    end
  end
  object Persistor1: TPersistor
    Storage = jsRegistry
    ExcludeMask = 0
    WhichProperties.Strings = (
      'TComponent=Left,Top,Width,Height')
    Path = '\Software\Ravoc\Corvane\<Formname>'
    Options = [joAutoLoad]
  end
  object Protector1: TProtector
    Configuration = 0
    AccessLevel = 0
    Active = True
  end
end
)DFM";

// Draws into a picture that lives for this call only and returns its data as hex digits, without
// braces. Taking the drawing routine as a parameter lets the three pictures share these steps.
std::string PictureHex(void (*draw)(TPicture&)) {
    TPicture picture;
    draw(picture);
    return PictureDataHex(picture);
}

} // namespace

const std::string& PersistorEditorDescription() {
    // A local static runs its initializer once, at the first call, even when several threads
    // arrive together. If drawing throws, the text stays unset and the next call tries again.
    static const std::string text = [] {
        std::string t = DescriptionTemplate;
        // The placeholder is matched together with its braces, so they are written back around the
        // digits: {IMAGE1} becomes an opening brace, the hex digits and a closing brace, which is
        // how a form description writes binary data.
        t = ReplaceAllText(t, "{IMAGE1}", "{" + PictureHex(DrawFormPicture) + "}");
        // The order of the three replacements does not matter, as inserted hex digits cannot form
        // another placeholder.
        t = ReplaceAllText(t, "{IMAGE2}", "{" + PictureHex(DrawValuesPicture) + "}");
        return ReplaceAllText(t, "{IMAGE3}", "{" + PictureHex(DrawStorePicture) + "}");
    }();
    // The reference stays valid until the program ends, so callers need no copy of this long text.
    return text;
}

} // namespace halvix
