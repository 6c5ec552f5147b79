#include "app/frmuProperties.h"

#include "app/ProgramPictures.h"
#include "app/SearchList.h"
#include "app/frmuImportSearches.h"
#include "importers/SearchImport.h"
#include "persistor/Persistor.h"
#include "platform/automation/BrowserChoice.h"
#include "platform/automation/OleServers.h"
#include "platform/core/Strings.h"
#include "platform/forms/Application.h"
#include "platform/forms/Bevel.h"
#include "platform/forms/Button.h"
#include "platform/forms/Clipboard.h"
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
#include "platform/forms/TabSheet.h"

namespace halvix {

// clang-format off
HALVIX_PUBLISHED(TfrmProperties, TForm,
    Field("Panel1", &TfrmProperties::Panel1),
    Field("Panel3", &TfrmProperties::Panel3),
    Field("btnExit", &TfrmProperties::btnExit),
    Field("btnOk", &TfrmProperties::btnOk),
    Field("PageControl1", &TfrmProperties::PageControl1),
    Field("TabSheet1", &TfrmProperties::TabSheet1),
    Field("Bevel1", &TfrmProperties::Bevel1),
    Field("imClipBoard", &TfrmProperties::imClipBoard),
    Field("imSearch", &TfrmProperties::imSearch),
    Field("Label1", &TfrmProperties::Label1),
    Field("cmbClipBoard", &TfrmProperties::cmbClipBoard),
    Field("TabSheet2", &TfrmProperties::TabSheet2),
    Field("memSearch", &TfrmProperties::memSearch),
    Field("Panel2", &TfrmProperties::Panel2),
    Field("Panel4", &TfrmProperties::Panel4),
    Field("btnImport", &TfrmProperties::btnImport),
    Field("mnuSearch", &TfrmProperties::mnuSearch),
    Field("N2", &TfrmProperties::N2),
    Field("mitProperties", &TfrmProperties::mitProperties),
    Field("mitExit", &TfrmProperties::mitExit),
    Field("ticMain", &TfrmProperties::ticMain),
    Field("Persistor1", &TfrmProperties::Persistor1),
    Method("FormCreate", &TfrmProperties::FormCreate),
    Method("FormClose", &TfrmProperties::FormClose),
    Method("FormResize", &TfrmProperties::FormResize),
    Method("ticMainClick", &TfrmProperties::ticMainClick),
    Method("btnOkClick", &TfrmProperties::btnOkClick),
    Method("btnExitClick", &TfrmProperties::btnExitClick),
    Method("mitPropertiesClick", &TfrmProperties::mitPropertiesClick),
    Method("mitExitClick", &TfrmProperties::mitExitClick),
    Method("mnuSearchPopup", &TfrmProperties::mnuSearchPopup),
    Method("imClipBoardClick", &TfrmProperties::imClipBoardClick),
    Method("cmbClipBoardChange", &TfrmProperties::cmbClipBoardChange),
    Method("cmbClipBoardKeyPress", &TfrmProperties::cmbClipBoardKeyPress),
    Method("btnImportClick", &TfrmProperties::btnImportClick),
    Method("ConstructSearchMenu", &TfrmProperties::ConstructSearchMenu),
    Method("mitSearchClick", &TfrmProperties::mitSearchClick));
// clang-format on

TfrmProperties::TfrmProperties(TComponent* aOwner) : TForm(aOwner) {
    InitializeForm(frmPropertiesDescription);
}

void TfrmProperties::Loaded() {
    DrawProgramIcon(*Icon());
    DrawProgramIcon(*ticMain->Icon());
    DrawProgramIcon(*imSearch->Picture());
    DrawClipboardPicture(*imClipBoard->Picture());
    ticMain->OnPopupUnavailable = [this](TObject*) { ShowSearchPage(); };
    // What a screen reader says for the controls that have no caption.
    imSearch->SetAccessibleName("Search");
    imSearch->SetAccessibleDescription(
        "Search the clipboard text again; the context menu lists the searches");
    imClipBoard->SetAccessibleName("Take the clipboard");
    imClipBoard->SetAccessibleDescription("Put the clipboard text into the clipboard history");
    cmbClipBoard->SetAccessibleName("Clipboard history");
    memSearch->SetAccessibleName("Search list");
    memSearch->SetAccessibleDescription("One search per line: a caption, =, and the address");
    TForm::Loaded();
}

void TfrmProperties::FormCreate(TObject*) { Persistor1->LoadAll(); }

void TfrmProperties::FormClose(TObject*, TCloseAction&) { Persistor1->StoreAll(); }

// The history box spans the page's width less its left margin on either side; the search
// image and its bevel keep their right edge on the box's right edge.
void TfrmProperties::FormResize(TObject*) {
    cmbClipBoard->SetWidth(Width() - 2 * cmbClipBoard->Left());
    imSearch->SetLeft(cmbClipBoard->Left() + cmbClipBoard->Width() - imSearch->Width());
    Bevel1->SetLeft(imSearch->Left());
}

void TfrmProperties::ShowWindow() {
    if (WindowState() == wsMinimized) Restore();
    Application->Restore();
    Show();
}

void TfrmProperties::ShowSearchPage() {
    PageControl1->SetActivePage(TabSheet1);
    ShowWindow();
}

void TfrmProperties::ticMainClick(TObject*) {
    if (LastSearchItem)
        mitSearchClick(LastSearchItem);
    else
        ShowWindow();
}

// Into the tray; minimised to the taskbar where the desktop has no tray.
void TfrmProperties::btnOkClick(TObject*) { ticMain->HideMainForm(); }

void TfrmProperties::btnExitClick(TObject*) { Close(); }

void TfrmProperties::mitPropertiesClick(TObject*) { ShowWindow(); }

void TfrmProperties::mitExitClick(TObject*) { Close(); }

void TfrmProperties::mnuSearchPopup(TObject*) {
    ConstructSearchMenu();
    PrepareBrowser();
}

void TfrmProperties::imClipBoardClick(TObject*) { cmbClipBoard->SetText(Clipboard().AsText()); }

void TfrmProperties::cmbClipBoardChange(TObject*) { Clipboard().SetAsText(cmbClipBoard->Text()); }

namespace {
// Select all, copy, paste, cut and undo (Ctrl+A, C, V, X, Z; redo is Ctrl+Y) arrive as
// control characters. They act on the clipboard themselves: copying the box's text there
// first would leave a paste nothing but that text.
bool IsEditingShortcut(char key) {
    switch (key) {
    case 'A' - 64:
    case 'C' - 64:
    case 'V' - 64:
    case 'X' - 64:
    case 'Y' - 64:
    case 'Z' - 64:
        return true;
    default:
        return false;
    }
}
} // namespace

// The key has not reached the text yet: the clipboard gets the text as it was.
void TfrmProperties::cmbClipBoardKeyPress(TObject*, char& key) {
    if (!IsEditingShortcut(key)) Clipboard().SetAsText(cmbClipBoard->Text());
}

// The searches of the user's browsers and desktop, offered in a dialog; the checked ones
// are appended to the list, unless their caption or address is there already.
void TfrmProperties::btnImportClick(TObject*) {
    std::vector<std::string> lines;
    for (int i = 0; i < memSearch->Lines()->Count(); ++i) lines.push_back(memSearch->Lines()->Get(i));
    TImportFindings findings = FindSearchEngines(ImportReaders("", TImportPlaces::FromEnvironment()), lines);
    auto dialog = std::make_unique<TfrmImportSearches>(Application);
    dialog->ShowFindings(findings);
    if (dialog->ShowModal() == mrOk) AddSearchLines(*memSearch->Lines(), dialog->CheckedLines());
}

void TfrmProperties::ConstructSearchMenu() {
    LastSearchItem = nullptr;
    mitProperties->SetDefault(true);
    TMenuItem* items = mnuSearch->Items();
    for (int i = items->Count() - 1; i >= 0; --i)
        if (items->Items(i)->Tag() == 1) items->Delete(i);
    TStrings* lines = memSearch->Lines();
    for (int i = 0; i < lines->Count(); ++i) {
        std::string caption = SearchCaption(lines->Get(i));
        if (!caption.empty()) items->Insert(0, NewSearchEntry(caption));
    }
}

TMenuItem* TfrmProperties::NewSearchEntry(const std::string& caption) {
    auto* item = new TMenuItem(this);
    item->SetCaption(caption);
    item->SetRadioItem(true);
    item->SetGroupIndex(1);
    item->SetTag(1);
    item->OnClick = [this](TObject* sender) { mitSearchClick(sender); };
    return item;
}

void TfrmProperties::mitSearchClick(TObject* sender) {
    auto* entry = dynamic_cast<TMenuItem*>(sender);
    if (!entry) throw EInvalidCast();
    RunSearch(*entry, Clipboard().AsText());
}

void TfrmProperties::RunSearch(TMenuItem& entry, const std::string& query) {
    std::string addressTemplate = FindSearchTemplate(*memSearch->Lines(), entry.Caption());
    std::string address = SearchAddress(addressTemplate, query);
    entry.SetDefault(true);
    LastSearchItem = &entry;
    AddToClipboardHistory(*cmbClipBoard->Items(), query);
    if (VarIsClear(Browser)) CreateBrowser();
    Browser.Set("StatusBar", true);
    Browser.Set("FullScreen", false);
    Browser.Set("Visible", true);
    Browser.Call("Navigate", {Variant(address)});
}

// While the user picks an entry, the browser starts (without a window) where its server
// can start ahead; it ends again when no search comes (see BROWSER.md).
void TfrmProperties::PrepareBrowser() {
    try {
        if (VarIsClear(Browser)) Browser = CreateOleObject(BrowserClassName);
        const IDispatchRef object = Browser.AsDispatch();
        if (object && object->GetIDOfName("Prepare") != DISPID_UNKNOWN) Browser.Call("Prepare");
    } catch (const std::exception&) { // opening the menu reports nothing: the search tries again
    }
}

// A failed first creation is tried once more; the second failure goes to the caller.
void TfrmProperties::CreateBrowser() {
    try {
        Browser = CreateOleObject(BrowserClassName);
    } catch (const std::exception&) { // the first failure is forgiven: one more attempt follows
        Browser = Variant();
        Browser = CreateOleObject(BrowserClassName);
    }
}

} // namespace halvix
