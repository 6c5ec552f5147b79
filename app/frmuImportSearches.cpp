/*
 * Shows what an import found and hands back the search-list lines the user ticked. The caller
 * builds the dialog, fills it with ShowFindings, runs it modally and, when it ends with mrOk,
 * reads CheckedLines. ShowFindings writes the visible items and FLines in step, so one index means
 * the same row in both; CheckedLines relies on that to turn ticks back into lines. An empty string
 * in FLines marks a row that is only a heading and is not returned.
 */
#include "app/frmuImportSearches.h"

#include "importers/FoundEngine.h"
#include "persistor/Persistor.h"
#include "platform/core/Strings.h"
#include "platform/forms/Button.h"
#include "platform/forms/CheckListBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/Panel.h"
#include "platform/forms/Translator.h"

namespace halvix {

// clang-format off
HALVIX_PUBLISHED(TfrmImportSearches, TForm,
    Field("Panel1", &TfrmImportSearches::Panel1),
    Field("lblSummary", &TfrmImportSearches::lblSummary),
    Field("Panel2", &TfrmImportSearches::Panel2),
    Field("btnAdd", &TfrmImportSearches::btnAdd),
    Field("btnCancel", &TfrmImportSearches::btnCancel),
    Field("lstEngines", &TfrmImportSearches::lstEngines),
    Field("Persistor1", &TfrmImportSearches::Persistor1),
    Method("FormClose", &TfrmImportSearches::FormClose));
// clang-format on

TfrmImportSearches::TfrmImportSearches(TComponent* aOwner) : TForm(aOwner) {
    // The component pointers are null until the description has been read, so anything that
    // touches lstEngines has to come after this call.
    InitializeForm(frmImportSearchesDescription);
    lstEngines->SetAccessibleName("Searches found");
    lstEngines->SetAccessibleDescription("Tick the searches to add to the search list");
}

// Stores whichever way the dialog was closed, so a new place or size is kept after Cancel too.
void TfrmImportSearches::FormClose(TObject*, TCloseAction&) { Persistor1->StoreAll(); }

namespace {

// The dialog's own texts are looked up under its class, as its designed ones are.
std::string Counted(std::size_t count, const char* one, const char* many) {
    // Only a count of exactly 1 takes the singular text; 0 takes the plural, as in "0 searches
    // found".
    return FormatText(Translate("TfrmImportSearches", count == 1 ? one : many), {std::to_string(count)});
}

} // namespace

void TfrmImportSearches::ShowFindings(const TImportFindings& findings) {
    TStrings& items = *lstEngines->Items();
    items.Clear();
    FLines.clear();
    std::string source;
    std::size_t offered = 0, skipped = 0;
    // The one place that adds a row, so that the list and FLines cannot drift apart. The item is
    // added first because SetHeader and SetChecked need its index. For a source A with two
    // engines, a source B with one and one problem, FLines becomes "", a1, a2, "", b1, "".
    auto add = [&](const std::string& text, const std::string& line, bool checked) {
        items.Add(text);
        FLines.push_back(line);
        int index = items.Count() - 1;
        if (line.empty())
            lstEngines->SetHeader(index, true);
        else
            lstEngines->SetChecked(index, checked);
    };
    for (const TFoundEngine& engine : findings.Engines) {
        // Tested before the heading is added, so a source with nothing to offer leaves no heading
        // without rows.
        if (!engine.Offered()) {
            ++skipped;
            continue;
        }
        // A heading is added only when the source differs from the previous offered engine's, so
        // engines of one source must be adjacent or its heading repeats.
        if (engine.Source != source) add(source = engine.Source, "", false);
        std::string text = engine.Caption + "   " + engine.Address;
        if (!engine.Note.empty()) text += "   (" + engine.Note + ")";
        add(text, engine.Line(), engine.Chosen());
        ++offered;
    }
    for (const std::string& problem : findings.Problems)
        add(FormatText(Translate("TfrmImportSearches", "Not read: %1"), {problem}), "", false);
    std::string summary = Counted(offered, HALVIX_TEXT("TfrmImportSearches", "%1 search found"),
                                  HALVIX_TEXT("TfrmImportSearches", "%1 searches found"));
    if (skipped)
        summary += FormatText(
            Translate("TfrmImportSearches", ", %1 skipped (halvix --import-searches --list says why)"),
            {std::to_string(skipped)});
    if (findings.Truncated)
        summary += FormatText(Translate("TfrmImportSearches", "; only the first %1 were read"),
                              {std::to_string(MaxFoundEngines)});
    lblSummary->SetCaption(summary);
}

std::vector<std::string> TfrmImportSearches::CheckedLines() const {
    std::vector<std::string> lines;
    // Headings are passed over by their empty line before the check box is asked.
    for (std::size_t i = 0; i < FLines.size(); ++i)
        if (!FLines[i].empty() && lstEngines->Checked(int(i))) lines.push_back(FLines[i]);
    return lines;
}

} // namespace halvix
