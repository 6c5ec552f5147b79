/*
 * Hands the class registry TPersistor's class information function, once the forms layer's classes
 * are registered.
 */
#include "persistor/PersistorClasses.h"

#include "persistor/Persistor.h"
#include "platform/core/ClassRegistry.h"
#include "platform/forms/FormsClasses.h"

namespace halvix {

void RegisterPersistorClasses() {
    RegisterFormsClasses();
    RegisterClasses({
        &TPersistor::StaticClassInfo,
    });
}

} // namespace halvix
