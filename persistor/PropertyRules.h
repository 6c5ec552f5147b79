// The routines behind the rule list: NextListItem takes one item off a comma list, and
// RemoveListItem cuts a name (a pattern, compared with regard to case) out of a names list.
// The per-class names list itself is TPersistor::GetPropertyNames (PropertyRules.cpp).
#pragma once

#include <string>

namespace halvix {

// Skips blanks in front, moves characters up to the next "," into Item and drops that
// comma. True when Item is not empty; an empty item ends every loop over a list.
bool NextListItem(std::string& Text, std::string& Item);
// Every occurrence of Name cut out, then each ",," left of it made one ",".
std::string RemoveListItem(const std::string& List, const std::string& Name);

} // namespace halvix
