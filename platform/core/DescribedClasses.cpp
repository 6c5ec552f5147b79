/*
 * Parses a description and walks the resulting tree depth first, gathering class names; no class
 * is looked up and no component created.
 */
#include "platform/core/DescribedClasses.h"

#include <algorithm>

#include "platform/core/DescriptionParser.h"
#include "platform/core/TextCompare.h"

namespace halvix {

namespace {

void Collect(const TDescObject& object, std::vector<std::string>& names) {
    // Names that SameText takes as equal count as one, and the spelling met first is kept.
    bool known = std::any_of(names.begin(), names.end(),
                             [&](const std::string& name) { return SameText(name, object.ClassName); });
    // Adding the object before its children gives the order of first mention.
    if (!known) names.push_back(object.ClassName);
    for (const TDescEntry& entry : object.Body)
        if (entry.Object) Collect(*entry.Object, names);
}

} // namespace

std::vector<std::string> DescribedClassNames(std::string_view description) {
    std::vector<std::string> names;
    Collect(TDescriptionParser(description).ParseRoot(), names);
    return names;
}

} // namespace halvix
