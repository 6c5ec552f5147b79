// The forms layer's registration call: puts the controls, forms, menus and the other
// components a form description may name in the class registry.
#pragma once

namespace halvix {

// Registers the core's classes, then this layer's; calling it again changes nothing.
void RegisterFormsClasses();

} // namespace halvix
