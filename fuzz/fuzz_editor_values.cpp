// Fuzz target: the persistor editor dialog (headless) opened over a registry key whose five
// geometry values hold the first five fuzzed lines, then given the whole value list through
// its own persistor: it opens on the desktop with its rules memo inside it, and nothing but
// clear errors (a value that is no integer) comes out.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "FuzzDesktop.h"
#include "persistor/Persistor.h"
#include "persistor/PersistorEditorClasses.h"
#include "persistor/frmuPersistor.h"
#include "platform/core/StringList.h"
#include "platform/forms/Memo.h"
#include "platform/registry/Registry.h"

using namespace halvix;

namespace {

constexpr int DesignedRulesHeight = 133;
const char* const GeometryNames[] = {"Left", "Top", "Height", "Width", "memWhichProperties.Height"};

void StoreGeometry(const TStringList& lines) {
    std::vector<TRegValue> values;
    for (int i = 0; i < 5 && i < lines.Count(); ++i)
        values.push_back({GeometryNames[i], REG_SZ, lines.Get(i)});
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    fuzz::Check(registry.OpenKey("Software\\Ravoc\\Corvane\\frmPersistor", true));
    registry.ReplaceValues(values);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterPersistorEditor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::TFuzzDesktop desktop;
    TStringList lines;
    lines.SetText(fuzz::ValueListText(data, size));
    StoreGeometry(lines);

    auto dialog = std::make_unique<TfrmPersistor>(nullptr);
    const TBounds area = desktop.WidgetSet.DesktopArea();
    fuzz::CheckOnDesktop(*dialog, area);
    // A dialog restored a pixel high leaves its rules memo no room: zero high, never negative.
    const int rules = dialog->memWhichProperties->Height();
    fuzz::Check(rules >= 0 && rules <= std::max(dialog->ClientHeight(), DesignedRulesHeight));

    TPersistor& own = *dialog->Persistor1;
    own.ValueList()->Assign(&lines);
    own.ApplyValues();
    fuzz::CheckOnDesktop(*dialog, area);
    own.CollectValues();
    return 0;
}
