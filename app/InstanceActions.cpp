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
#include "platform/forms/Translator.h"
#include "platform/forms/WidgetSet.h"

namespace halvix {

namespace {

// As the tray icon's right click: the window, when shown, goes to the front first, so
// that the menu closes when the user clicks elsewhere.
void OpenSearchMenu(TfrmProperties& form) {
    TWidgetSet* ws = WidgetSet();
    if (!ws || !ws->PopupMenuAtPointer()) return form.ShowSearchPage();
    if (form.Visible())
        if (auto* peer = form.PeerAs<TFormPeer>()) peer->Activate();
    TPoint at = ws->CursorPos();
    form.mnuSearch->SetPopupComponent(form.ticMain);
    form.mnuSearch->Popup(at.X, at.Y);
}

bool ListHasCaption(const TStrings& lines, const std::string& caption) {
    for (int i = 0; i < lines.Count(); ++i) {
        std::string lineCaption = SearchCaption(lines.Get(i));
        if (!lineCaption.empty() && AnsiSameText(lineCaption, caption)) return true;
    }
    return false;
}

// The entries stand in reverse list order: the one nearest the fixed items comes from
// the first line with the caption.
void RunSearch(TfrmProperties& form, const std::string& caption) {
    if (!ListHasCaption(*form.memSearch->Lines(), caption))
        throw Exception(FormatText(Translate("Halvix", "Halvix has no search named \"%1\""), {caption}));
    form.mnuSearchPopup(form.mnuSearch);
    TMenuItem* items = form.mnuSearch->Items();
    for (int i = items->Count() - 1; i >= 0; --i) {
        TMenuItem* entry = items->Items(i);
        if (entry->Tag() == 1 && AnsiSameText(entry->Caption(), caption)) return entry->Click();
    }
}

} // namespace

void RunInstanceRequest(TfrmProperties& form, const TInstanceRequest& request) {
    switch (request.Action) {
    case TInstanceAction::Show:
        form.ShowWindow();
        break;
    case TInstanceAction::Repeat:
        form.ticMainClick(form.ticMain);
        break;
    case TInstanceAction::Menu:
        OpenSearchMenu(form);
        break;
    case TInstanceAction::Search:
        RunSearch(form, request.Caption);
        break;
    }
}

} // namespace halvix
