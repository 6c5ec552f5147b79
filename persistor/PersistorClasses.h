// The persistor's registration call: puts TPersistor in the class registry, so that a
// form description may name it.
#pragma once

namespace halvix {

// Registers the forms layer's classes, then TPersistor; calling it again changes nothing.
void RegisterPersistorClasses();

} // namespace halvix
