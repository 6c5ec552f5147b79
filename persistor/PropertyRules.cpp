// Property selection: the names list of a class from the rule list, its ancestors' rules
// first, and the two list routines it uses.
#include "persistor/Persistor.h"

#include "strutils/strutils.h"

namespace halvix {

namespace {
// A removing item names at most this many characters.
constexpr size_t MaxRemovedName = 100;
} // namespace

bool NextListItem(std::string& Text, std::string& Item) {
    Item.clear();
    const size_t start = Text.find_first_not_of(' ');
    Text.erase(0, start == std::string::npos ? Text.size() : start);
    const size_t comma = Text.find(',');
    Item = Text.substr(0, comma);
    Text.erase(0, comma == std::string::npos ? Text.size() : comma + 1);
    return !Item.empty();
}

std::string RemoveListItem(const std::string& List, const std::string& Name) {
    return ReplacePatterns(List, {Name, ",,"}, {"", ","}, true);
}

void TPersistor::GetPropertyNames(const TClassInfo& Class, std::string& Names) {
    if (Class.Name() != "TObject" && Class.Parent()) GetPropertyNames(*Class.Parent(), Names);
    std::string rule = FWhichProperties->Values(Class.Name());
    std::string item;
    while (NextListItem(rule, item)) {
        if (item[0] == '-')
            Names = RemoveListItem(Names, item.substr(1, MaxRemovedName));
        else
            Names += "," + item;
    }
    if (!Names.empty() && Names[0] == ',') Names.erase(0, 1);
}

} // namespace halvix
