// The launcher's registration call: puts TfrmProperties and every class its description
// names in the class registry. The program calls it first thing when it starts.
#pragma once

namespace halvix {

// Registers the persistor's classes (and through them the forms layer's), then
// TfrmProperties; calling it again changes nothing.
void RegisterLauncherClasses();

} // namespace halvix
