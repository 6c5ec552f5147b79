// Property selection: the names list of a class from the rule list, its ancestors' rules
// first, and the two list routines it uses.
#include "persistor/Persistor.h"

#include "strutils/strutils.h"

namespace halvix {

namespace {
// A removing item names at most this many characters.
constexpr size_t MaxRemovedName = 100;
} // namespace

bool NextListItem(std::string& text, std::string& item) {
    item.clear();
    const size_t start = text.find_first_not_of(' ');
    text.erase(0, start == std::string::npos ? text.size() : start);
    const size_t comma = text.find(',');
    item = text.substr(0, comma);
    text.erase(0, comma == std::string::npos ? text.size() : comma + 1);
    return !item.empty();
}

std::string RemoveListItem(const std::string& list, const std::string& name) {
    return ReplacePatterns(list, {name, ",,"}, {"", ","}, true);
}

void TPersistor::GetPropertyNames(const TClassInfo& classInfo, std::string& names) {
    if (classInfo.Name() != "TObject" && classInfo.Parent()) GetPropertyNames(*classInfo.Parent(), names);
    std::string rule = FWhichProperties->Values(classInfo.Name());
    std::string item;
    while (NextListItem(rule, item)) {
        if (item[0] == '-')
            names = RemoveListItem(names, item.substr(1, MaxRemovedName));
        else
            names += "," + item;
    }
    if (!names.empty() && names[0] == ',') names.erase(0, 1);
}

} // namespace halvix
