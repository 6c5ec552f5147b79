/*
 * Hands the core classes' StaticClassInfo functions to the class registry in one call.
 */
#include "platform/core/CoreClasses.h"

#include "platform/core/ClassRegistry.h"
#include "platform/core/Collection.h"
#include "platform/core/Component.h"
#include "platform/core/List.h"
#include "platform/core/StringList.h"

namespace halvix {

// The list holds the functions' addresses, so building it calls none of them; a further core class
// needs its own entry here.
void RegisterCoreClasses() {
    RegisterClasses({
        &TObject::StaticClassInfo,
        &TPersistent::StaticClassInfo,
        &TComponent::StaticClassInfo,
        &TStrings::StaticClassInfo,
        &TStringList::StaticClassInfo,
        &TList::StaticClassInfo,
        &TCollection::StaticClassInfo,
        &TCollectionItem::StaticClassInfo,
    });
}

} // namespace halvix
