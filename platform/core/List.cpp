/*
 * Stores pointers in a vector and, once a search meets more than 16 items, also in a hash index
 * from pointer to first place. Appending extends that index; the other changes drop it, and the
 * next long search rebuilds it.
 */
#include "platform/core/List.h"

#include <algorithm>

namespace halvix {

namespace {
// Up to this many items a search from the start is cheaper than an index.
constexpr size_t ScannedCount = 16;
} // namespace

HALVIX_PUBLISHED(TList, TObject);

// limit is inclusive: Insert passes Count() so that it may append, the others Count() - 1, which
// makes every index fail on an empty list.
void TList::CheckIndex(int index, int limit) const {
    if (index < 0 || index > limit) throw EListError::IndexOutOfBounds(index);
}

int TList::Add(void* item) {
    FList.push_back(item);
    const int index = Count() - 1;
    // An index not yet built is left alone: IndexOf notes every item when it builds one.
    if (FIndexed) Note(index);
    return index;
}

void TList::Insert(int index, void* item) {
    CheckIndex(index, Count());
    FList.insert(FList.begin() + index, item);
    // Items from index on have moved up by one, so places noted earlier would be wrong.
    DropIndex();
}

void TList::Delete(int index) {
    CheckIndex(index, Count() - 1);
    FList.erase(FList.begin() + index);
    DropIndex();
}

void TList::Clear() {
    FList.clear();
    DropIndex();
}

void TList::DropIndex() {
    FFirst.Clear();
    FIndexed = false;
}

int TList::Remove(void* item) {
    int index = IndexOf(item);
    if (index >= 0) Delete(index);
    return index;
}

int TList::IndexOf(const void* item) const {
    if (FList.size() <= ScannedCount) {
        auto it = std::find(FList.begin(), FList.end(), item);
        return it == FList.end() ? -1 : static_cast<int>(it - FList.begin());
    }
    if (!FIndexed) {
        FFirst.Reserve(FList.size());
        for (int i = 0; i < Count(); ++i) Note(i);
        FIndexed = true;
    }
    return FFirst.Find(PointerHash(item), [&](int place) { return FList[size_t(place)] == item; });
}

void TList::Note(int index) const {
    const void* item = FList[size_t(index)];
    FFirst.NoteFirst(PointerHash(item), index, [&](int place) { return FList[size_t(place)] == item; });
}

void* TList::Items(int index) const {
    CheckIndex(index, Count() - 1);
    return FList[size_t(index)];
}

void TList::SetItems(int index, void* item) {
    CheckIndex(index, Count() - 1);
    FList[size_t(index)] = item;
    DropIndex();
}

} // namespace halvix
