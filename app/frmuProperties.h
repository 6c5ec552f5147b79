// TfrmProperties: the launcher's one window, "Halvix - Properties", with the tray icon and
// its search menu. The window holds the clipboard history (a drop-down box) and the
// search list editor; the menu lists one search entry per search-list line. Choosing an
// entry fills its address template with the clipboard text, records the text in the
// history and sends the browser (automation class "InternetExplorer.Application.1") there.
// The form is built from its embedded description; the handlers below are bound by name.
#pragma once

#include <string>

#include "platform/automation/Variant.h"
#include "platform/forms/Form.h"

namespace halvix {

class TBevel;
class TButton;
class TComboBox;
class TCoolTrayIcon;
class TImage;
class TLabel;
class TMemo;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TTabSheet;
class TPersistor;

class TfrmProperties : public TForm {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    explicit TfrmProperties(TComponent* aOwner);

    // The described components (published fields, set by name while the form is read).
    TPanel* Panel1 = nullptr;
    TPanel* Panel3 = nullptr;
    TButton* btnExit = nullptr;
    TButton* btnOk = nullptr;
    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TBevel* Bevel1 = nullptr;
    TImage* imClipBoard = nullptr;
    TImage* imSearch = nullptr;
    TLabel* Label1 = nullptr;
    TComboBox* cmbClipBoard = nullptr;
    TTabSheet* TabSheet2 = nullptr;
    TMemo* memSearch = nullptr;
    TPanel* Panel2 = nullptr;
    TPanel* Panel4 = nullptr;
    TButton* btnImport = nullptr;
    TPopupMenu* mnuSearch = nullptr;
    TMenuItem* N2 = nullptr;
    TMenuItem* mitProperties = nullptr;
    TMenuItem* mitExit = nullptr;
    TCoolTrayIcon* ticMain = nullptr;
    TPersistor* Persistor1 = nullptr;

    // Event handlers.
    void FormCreate(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void FormResize(TObject* sender);
    void ticMainClick(TObject* sender);
    void btnOkClick(TObject* sender);
    void btnExitClick(TObject* sender);
    void mitPropertiesClick(TObject* sender);
    void mitExitClick(TObject* sender);
    void mnuSearchPopup(TObject* sender);
    void imClipBoardClick(TObject* sender);
    void cmbClipBoardChange(TObject* sender);
    void cmbClipBoardKeyPress(TObject* sender, char& key);
    void btnImportClick(TObject* sender);

    // The search menu and the search.
    void ConstructSearchMenu();
    void mitSearchClick(TObject* sender);
    // Runs the search entry with the query: fills its address template, makes the entry
    // the default and the last search, records the query in the history, opens the
    // address. mitSearchClick runs it with the clipboard's text.
    void RunSearch(TMenuItem& entry, const std::string& query);

    // The search entry chosen last since the menu was last opened, or none; the browser
    // automation object, or empty. Written only by the search and the menu's rebuilding.
    TMenuItem* LastSearchItem = nullptr;
    Variant Browser;

    // Makes the form visible (restored if it was minimised into the tray) and brings it
    // to the front.
    void ShowWindow();
    // Shows the window at its "Search" page: where the desktop cannot open the search menu
    // at the tray icon (Wayland), the search image's menu is reached from there.
    void ShowSearchPage();

protected:
    // Draws the pictures before the components hear that loading is over, so the tray
    // icon appears with its picture.
    void Loaded() override;

private:
    TMenuItem* NewSearchEntry(const std::string& caption);
    void PrepareBrowser();
    void CreateBrowser();
};

// The form's description, as the designer would have stored it.
extern const char* const frmPropertiesDescription;

} // namespace halvix
