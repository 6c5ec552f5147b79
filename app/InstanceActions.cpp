#include "app/InstanceActions.h"

#include "app/SearchList.h"
#include "app/frmuProperties.h"
#include "platform/core/AnsiText.h"
#include "platform/core/Exception.h"
#include "platform/core/Strings.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/CoolTrayIcon.h"
#include "platform/forms/Memo.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/PopupMenu.h"
#include "platform/forms/Selection.h"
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

// The menu's entries are rebuilt first, as opening the menu does. They stand in reverse
// list order: the one nearest the fixed items comes from the first line with the caption.
TMenuItem& SearchEntry(TfrmProperties& form, const std::string& caption) {
    if (!ListHasCaption(*form.memSearch->Lines(), caption))
        throw Exception(FormatText(Translate("Halvix", "Halvix has no search named \"%1\""), {caption}));
    form.mnuSearchPopup(form.mnuSearch);
    TMenuItem* items = form.mnuSearch->Items();
    for (int i = items->Count() - 1; i >= 0; --i) {
        TMenuItem* entry = items->Items(i);
        if (entry->Tag() == 1 && AnsiSameText(entry->Caption(), caption)) return *entry;
    }
    throw Exception("Halvix has no search named \"" + caption + "\"");
}

// The selected text, or the clipboard's when nothing is selected.
std::string SelectionQuery() {
    std::string selected = SelectedText();
    return selected.empty() ? Clipboard().AsText() : selected;
}

// Without a caption, the menu's default (bold) entry: the search chosen last, as the left
// click repeats it; the window when there is none. The text is read first: where reading
// lets the desktop's events in (a moment of focus), the entry is taken once that is over.
void SearchSelection(TfrmProperties& form, const std::string& caption) {
    std::string query = SelectionQuery();
    if (!caption.empty()) return form.RunSearch(SearchEntry(form, caption), query);
    if (!form.LastSearchItem) return form.ShowWindow();
    form.RunSearch(*form.LastSearchItem, query);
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
        SearchEntry(form, request.Caption).Click();
        break;
    case TInstanceAction::SearchSelection:
        SearchSelection(form, request.Caption);
        break;
    case TInstanceAction::AddSearch:
        AddSearchLines(*form.memSearch->Lines(), {request.Line});
        break;
    }
}

} // namespace halvix
