// The editor dialog's registration call: puts TfrmPersistor and every class its
// description names in the class registry, and hands the dialog's opener to TPersistor
// (until then ShowEditor raises "The persistor editor is not available").
#pragma once

namespace halvix {

// Registers the persistor's and the protector's classes, then TfrmPersistor, and
// installs OpenPersistorEditor; calling it again changes nothing.
void RegisterPersistorEditor();

} // namespace halvix
