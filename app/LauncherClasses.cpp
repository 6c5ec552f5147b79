/*
 * Hands the registry both launcher forms, after the call that puts in the persistor's classes; no
 * state is kept here.
 */
#include "app/LauncherClasses.h"

#include "app/frmuImportSearches.h"
#include "app/frmuProperties.h"
#include "persistor/PersistorClasses.h"
#include "platform/core/ClassRegistry.h"

namespace halvix {

void RegisterLauncherClasses() {
    RegisterPersistorClasses();
    RegisterClasses({
        &TfrmProperties::StaticClassInfo,
        &TfrmImportSearches::StaticClassInfo,
    });
}

} // namespace halvix
