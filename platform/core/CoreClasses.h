// The core layer's registration call: puts the core's classes in the class registry.
#pragma once

namespace halvix {

// Registers TObject, TPersistent, TComponent, TStrings, TStringList, TList, TCollection
// and TCollectionItem; calling it again changes nothing.
void RegisterCoreClasses();

} // namespace halvix
