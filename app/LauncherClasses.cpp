#include "app/LauncherClasses.h"

#include "app/frmuProperties.h"
#include "persistor/PersistorClasses.h"
#include "platform/core/ClassRegistry.h"

namespace halvix {

void RegisterLauncherClasses() {
    RegisterPersistorClasses();
    RegisterClasses({
        &TfrmProperties::StaticClassInfo,
    });
}

} // namespace halvix
