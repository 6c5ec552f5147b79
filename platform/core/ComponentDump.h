// A readable dump of a component and the components it owns, for tests and diagnosis:
//     frmMain: TfrmMain
//       Name = 'frmMain'
//       Tag = 0
//       Font.Size = 8
//       Lines = ('a=1' 'b')
//       btnOk: TButton
//         ...
// Properties come in declaration order, ancestors' first; enumerations and sets by name,
// strings quoted, references by component name, events as "(assigned)" or omitted.
#pragma once

#include <string>

namespace halvix {

class TObject;
class TComponent;

std::string DumpComponent(const TComponent& root);
// The published properties of any object, one "Name = value" line each, indented.
std::string DumpProperties(const TObject& object, int indent = 0);

} // namespace halvix
