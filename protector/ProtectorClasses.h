// The protector's registration call: puts TProtector in the class registry, so that a
// form description may name it.
#pragma once

namespace halvix {

// Registers the forms layer's classes, then TProtector; calling it again changes nothing.
void RegisterProtectorClasses();

} // namespace halvix
