/*
 * Makes TProtector known by name, once the forms classes are registered.
 */
#include "protector/ProtectorClasses.h"

#include "platform/core/ClassRegistry.h"
#include "platform/forms/FormsClasses.h"
#include "protector/Protector.h"

namespace halvix {

void RegisterProtectorClasses() {
    RegisterFormsClasses();
    // Takes the accessor's address; nothing calls it on this line.
    RegisterClasses({
        &TProtector::StaticClassInfo,
    });
}

} // namespace halvix
