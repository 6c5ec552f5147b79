/*
 * Fills the class registry with the classes of the forms layer, on top of those the core registers
 * for itself. The list holds the address of each class's StaticClassInfo function, not a finished
 * TClassInfo, and goes to the registry in one call. Bases such as TControl and TWinControl are
 * listed beside the classes built on them.
 */
#include "platform/forms/FormsClasses.h"

#include "platform/core/ClassRegistry.h"
#include "platform/core/CoreClasses.h"
#include "platform/forms/Application.h"
#include "platform/forms/Bevel.h"
#include "platform/forms/Button.h"
#include "platform/forms/CheckListBox.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CoolTrayIcon.h"
#include "platform/forms/Font.h"
#include "platform/forms/Form.h"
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

void RegisterFormsClasses() {
    // The core registers first, so a caller needs this one call to have both layers.
    RegisterCoreClasses();
    // The list is kept by hand: a class added to this layer is registered here only once it has
    // its own entry.
    RegisterClasses({
        &TControl::StaticClassInfo,   &TWinControl::StaticClassInfo,   &TCustomForm::StaticClassInfo,
        &TForm::StaticClassInfo,      &TApplication::StaticClassInfo,  &TClipboard::StaticClassInfo,
        &TFont::StaticClassInfo,      &TPicture::StaticClassInfo,      &TPanel::StaticClassInfo,
        &TButton::StaticClassInfo,    &TLabel::StaticClassInfo,        &TStaticText::StaticClassInfo,
        &TBevel::StaticClassInfo,     &TImage::StaticClassInfo,        &TComboBox::StaticClassInfo,
        &TMemo::StaticClassInfo,      &TPageControl::StaticClassInfo,  &TTabSheet::StaticClassInfo,
        &TSplitter::StaticClassInfo,  &TMenu::StaticClassInfo,         &TMenuItem::StaticClassInfo,
        &TPopupMenu::StaticClassInfo, &TCoolTrayIcon::StaticClassInfo, &TCheckListBox::StaticClassInfo,
    });
}

} // namespace halvix
