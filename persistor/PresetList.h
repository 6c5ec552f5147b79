// PresetList: the persistor editor's four built-in rule presets, one list for the whole
// program, made on first use and kept until the program ends. Each line is a preset name,
// "=", and the preset's rule lines joined by "|".
#pragma once

namespace halvix {

class TStrings;

TStrings& PresetList();

} // namespace halvix
