#include "platform/core/List.h"

#include <algorithm>

namespace halvix {

HALVIX_PUBLISHED(TList, TObject);

void TList::CheckIndex(int index, int limit) const {
    if (index < 0 || index > limit) throw EListError::IndexOutOfBounds(index);
}

int TList::Add(void* item) {
    FList.push_back(item);
    return Count() - 1;
}

void TList::Insert(int index, void* item) {
    CheckIndex(index, Count());
    FList.insert(FList.begin() + index, item);
}

void TList::Delete(int index) {
    CheckIndex(index, Count() - 1);
    FList.erase(FList.begin() + index);
}

int TList::Remove(void* item) {
    int index = IndexOf(item);
    if (index >= 0) Delete(index);
    return index;
}

int TList::IndexOf(const void* item) const {
    auto it = std::find(FList.begin(), FList.end(), item);
    return it == FList.end() ? -1 : static_cast<int>(it - FList.begin());
}

void* TList::Items(int index) const {
    CheckIndex(index, Count() - 1);
    return FList[size_t(index)];
}

void TList::SetItems(int index, void* item) {
    CheckIndex(index, Count() - 1);
    FList[size_t(index)] = item;
}

} // namespace halvix
