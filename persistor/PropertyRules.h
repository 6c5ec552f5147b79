// The routines behind the rule list: NextListItem takes one item off a comma list, and
// RemoveListItem cuts a name (a pattern, compared with regard to case) out of a names list.
// The per-class names list itself is TPersistor::GetPropertyNames (PropertyRules.cpp).
#pragma once

#include <string>

namespace halvix {

// Skips blanks in front, moves characters up to the next "," into item and drops that
// comma. True when item is not empty; an empty item ends every loop over a list.
bool NextListItem(std::string& text, std::string& item);
// Every occurrence of name cut out, then each ",," left of it made one ",".
std::string RemoveListItem(const std::string& list, const std::string& name);

} // namespace halvix
