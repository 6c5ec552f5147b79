// Fuzz target: any value list applied to the real search window (headless) by its own
// persistor leaves the window on the desktop and its search page laid out, raises nothing
// but clear errors, and collects back without fault.
#include <cstddef>
#include <cstdint>

#include "FuzzDesktop.h"
#include "app/LauncherClasses.h"
#include "app/frmuProperties.h"
#include "persistor/Persistor.h"
#include "platform/core/StringList.h"
#include "platform/forms/ComboBox.h"

using namespace halvix;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterLauncherClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::TFuzzDesktop desktop;
    static TfrmProperties* form = [] {
        TfrmProperties* created = nullptr;
        Application->CreateForm(created);
        return created;
    }();
    TPersistor& persistor = *form->Persistor1;
    persistor.ValueList()->SetText(fuzz::ValueListText(data, size));
    persistor.ApplyValues(); // writing from text never raises
    fuzz::CheckOnDesktop(*form, desktop.WidgetSet.DesktopArea());
    fuzz::Check(form->cmbClipBoard->Width() == form->Width() - 2 * form->cmbClipBoard->Left());
    form->ShowWindow();
    persistor.CollectValues();
    persistor.ApplyValues(); // what was collected applies back
    fuzz::CheckOnDesktop(*form, desktop.WidgetSet.DesktopArea());
    form->Hide();
    return 0;
}
