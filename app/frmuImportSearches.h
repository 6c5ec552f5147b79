// TfrmImportSearches: the dialog of the "Customize" page's "Import..." button. It lists
// every search engine an import offers, grouped under its source, each with a check box
// (ticked when chosen by default), its caption and its address; what cannot be taken is
// counted below the list, and sources that could not be read are named at its end. "Add"
// closes it with mrOk; the window then appends the checked lines. It keeps its place and
// size under the key of its own persistor.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/Form.h"

namespace halvix {

class TButton;
class TCheckListBox;
class TLabel;
class TPanel;
class TPersistor;
struct TImportFindings;

class TfrmImportSearches : public TForm {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    explicit TfrmImportSearches(TComponent* aOwner);

    // The described components (published fields, set by name while the form is read).
    TPanel* Panel1 = nullptr;
    TLabel* lblSummary = nullptr;
    TPanel* Panel2 = nullptr;
    TButton* btnAdd = nullptr;
    TButton* btnCancel = nullptr;
    TCheckListBox* lstEngines = nullptr;
    TPersistor* Persistor1 = nullptr;

    void FormClose(TObject* sender, TCloseAction& action);

    // Lists what the import found, replacing what the list held.
    void ShowFindings(const TImportFindings& findings);
    // The search-list lines of the checked items, in the list's order.
    std::vector<std::string> CheckedLines() const;

private:
    std::vector<std::string> FLines; // per item of the list; empty for a header
};

extern const char* const frmImportSearchesDescription;

} // namespace halvix
