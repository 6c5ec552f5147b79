#include "platform/core/ComponentDump.h"

#include "platform/core/Component.h"

namespace halvix {

std::string DumpComponent(const TComponent& Root) { return Root.Name() + ": " + Root.ClassName() + "\n"; }

std::string DumpProperties(const TObject&, int) { return {}; }

} // namespace halvix
