#include "app/StoredSearchList.h"

#include <memory>

#include "app/SearchList.h"
#include "app/frmuProperties.h"
#include "persistor/Persistor.h"
#include "platform/core/Strings.h"
#include "platform/forms/Memo.h"

namespace halvix {

namespace {

// The window as a start makes it, settings read, but never shown: with no widgetset
// installed it has no peers.
std::unique_ptr<TfrmProperties> WindowWithStoredSettings() {
    return std::make_unique<TfrmProperties>(nullptr);
}

std::vector<std::string> Lines(const TStrings& strings) {
    std::vector<std::string> lines;
    for (int i = 0; i < strings.Count(); ++i) lines.push_back(strings.Get(i));
    return lines;
}

} // namespace

std::vector<std::string> StoredSearchList() { return Lines(*WindowWithStoredSettings()->memSearch->Lines()); }

int AddToStoredSearchList(const std::vector<std::string>& lines) {
    std::unique_ptr<TfrmProperties> window = WindowWithStoredSettings();
    int added = AddSearchLines(*window->memSearch->Lines(), lines);
    if (added > 0) window->Persistor1->StoreAll();
    return added;
}

} // namespace halvix
