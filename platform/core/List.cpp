#include "platform/core/List.h"

#include <algorithm>

namespace halvix {

HALVIX_PUBLISHED(TList, TObject);

void TList::CheckIndex(int Index, int Limit) const {
    if (Index < 0 || Index > Limit) throw EListError::IndexOutOfBounds(Index);
}

int TList::Add(void* Item) {
    FList.push_back(Item);
    return Count() - 1;
}

void TList::Insert(int Index, void* Item) {
    CheckIndex(Index, Count());
    FList.insert(FList.begin() + Index, Item);
}

void TList::Delete(int Index) {
    CheckIndex(Index, Count() - 1);
    FList.erase(FList.begin() + Index);
}

int TList::Remove(void* Item) {
    int index = IndexOf(Item);
    if (index >= 0) Delete(index);
    return index;
}

int TList::IndexOf(const void* Item) const {
    auto it = std::find(FList.begin(), FList.end(), Item);
    return it == FList.end() ? -1 : static_cast<int>(it - FList.begin());
}

void* TList::Items(int Index) const {
    CheckIndex(Index, Count() - 1);
    return FList[size_t(Index)];
}

void TList::SetItems(int Index, void* Item) {
    CheckIndex(Index, Count() - 1);
    FList[size_t(Index)] = Item;
}

} // namespace halvix
