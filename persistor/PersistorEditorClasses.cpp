/*
 * Makes the editor dialog available: the classes its description names are registered first, and
 * only then is TPersistor given the function that opens it.
 */
#include "persistor/PersistorEditorClasses.h"

#include "persistor/Persistor.h"
#include "persistor/PersistorClasses.h"
#include "persistor/frmuPersistor.h"
#include "platform/core/ClassRegistry.h"
#include "protector/ProtectorClasses.h"

namespace halvix {

void RegisterPersistorEditor() {
    RegisterPersistorClasses();
    RegisterProtectorClasses();
    RegisterClasses({
        &TfrmPersistor::StaticClassInfo,
    });
    TPersistor::SetEditorOpener(OpenPersistorEditor);
}

} // namespace halvix
