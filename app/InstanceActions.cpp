#include "app/InstanceActions.h"

#include "app/SearchList.h"
#include "app/frmuProperties.h"
#include "platform/core/AnsiText.h"
#include "platform/core/Exception.h"
#include "platform/core/Strings.h"
#include "platform/forms/CoolTrayIcon.h"
#include "platform/forms/Memo.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/WidgetSet.h"

namespace halvix {

namespace {

// As the tray icon's right click: the window, when shown, goes to the front first, so
// that the menu closes when the user clicks elsewhere.
void OpenSearchMenu(TfrmProperties& Form) {
    TWidgetSet* ws = WidgetSet();
    if (!ws || !ws->PopupMenuAtPointer()) return Form.ShowSearchPage();
    if (Form.Visible())
        if (auto* peer = Form.PeerAs<TFormPeer>()) peer->Activate();
    TPoint at = ws->CursorPos();
    Form.mnuSearch->SetPopupComponent(Form.ticMain);
    Form.mnuSearch->Popup(at.X, at.Y);
}

bool ListHasCaption(const TStrings& Lines, const std::string& Caption) {
    for (int i = 0; i < Lines.Count(); ++i) {
        std::string caption = SearchCaption(Lines.Get(i));
        if (!caption.empty() && AnsiSameText(caption, Caption)) return true;
    }
    return false;
}

// The entries stand in reverse list order: the one nearest the fixed items comes from
// the first line with the caption.
void RunSearch(TfrmProperties& Form, const std::string& Caption) {
    if (!ListHasCaption(*Form.memSearch->Lines(), Caption))
        throw Exception("Halvix has no search named \"" + Caption + "\"");
    Form.mnuSearchPopup(Form.mnuSearch);
    TMenuItem* items = Form.mnuSearch->Items();
    for (int i = items->Count() - 1; i >= 0; --i) {
        TMenuItem* entry = items->Items(i);
        if (entry->Tag() == 1 && AnsiSameText(entry->Caption(), Caption)) return entry->Click();
    }
}

} // namespace

void RunInstanceRequest(TfrmProperties& Form, const TInstanceRequest& Request) {
    switch (Request.Action) {
    case TInstanceAction::Show:
        Form.ShowWindow();
        break;
    case TInstanceAction::Repeat:
        Form.ticMainClick(Form.ticMain);
        break;
    case TInstanceAction::Menu:
        OpenSearchMenu(Form);
        break;
    case TInstanceAction::Search:
        RunSearch(Form, Request.Caption);
        break;
    }
}

} // namespace halvix
