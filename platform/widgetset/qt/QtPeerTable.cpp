// The registration table of the Qt widgetset: one peer class per control kind; a
// control takes the entry of its nearest registered ancestor.
#include "platform/forms/Bevel.h"
#include "platform/forms/Button.h"
#include "platform/forms/CheckListBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Memo.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/Panel.h"
#include "platform/forms/Splitter.h"
#include "platform/forms/StaticText.h"
#include "platform/widgetset/qt/QtBevelPeer.h"
#include "platform/widgetset/qt/QtButtonPeer.h"
#include "platform/widgetset/qt/QtCheckListBoxPeer.h"
#include "platform/widgetset/qt/QtComboBoxPeer.h"
#include "platform/widgetset/qt/QtFormPeer.h"
#include "platform/widgetset/qt/QtImagePeer.h"
#include "platform/widgetset/qt/QtLabelPeer.h"
#include "platform/widgetset/qt/QtMemoPeer.h"
#include "platform/widgetset/qt/QtPageControlPeer.h"
#include "platform/widgetset/qt/QtPanelPeer.h"
#include "platform/widgetset/qt/QtSplitterPeer.h"
#include "platform/widgetset/qt/QtStaticTextPeer.h"
#include "platform/widgetset/qt/QtWidgetSet.h"
#include "platform/widgetset/qt/QtWinControlPeer.h"

namespace halvix {

namespace {

// Each instantiation has the same signature, whichever peer it makes, so the table can hold them
// all in one column.
template <class Peer>
std::unique_ptr<TControlPeer> Make(TControl& control) {
    return std::make_unique<Peer>(control);
}

// The two halves of a row must fit together. TQtPageControlPeer, for example, casts its model to
// TPageControl with an unchecked static_cast, so pairing it with another control class would still
// compile and then be undefined behaviour at run time. A new kind of control needs a row here only
// if the peer of its nearest registered ancestor does not suit it.
const TWidgetSet::TPeerClass PeerTable[] = {
    {&TWinControl::StaticClassInfo, &Make<TQtWinControlPeer>},
    {&TCustomForm::StaticClassInfo, &Make<TQtFormPeer>},
    {&TButton::StaticClassInfo, &Make<TQtButtonPeer>},
    {&TPanel::StaticClassInfo, &Make<TQtPanelPeer>},
    {&TBevel::StaticClassInfo, &Make<TQtBevelPeer>},
    {&TLabel::StaticClassInfo, &Make<TQtLabelPeer>},
    {&TStaticText::StaticClassInfo, &Make<TQtStaticTextPeer>},
    {&TImage::StaticClassInfo, &Make<TQtImagePeer>},
    {&TComboBox::StaticClassInfo, &Make<TQtComboBoxPeer>},
    {&TMemo::StaticClassInfo, &Make<TQtMemoPeer>},
    {&TCheckListBox::StaticClassInfo, &Make<TQtCheckListBoxPeer>},
    {&TPageControl::StaticClassInfo, &Make<TQtPageControlPeer>},
    {&TSplitter::StaticClassInfo, &Make<TQtSplitterPeer>},
};

} // namespace

// The span refers to the table without copying it. The table has static storage duration, so the
// span stays valid after the call returns.
std::span<const TWidgetSet::TPeerClass> TQtWidgetSet::PeerClasses() const { return PeerTable; }

} // namespace halvix
