#include "platform/core/StringList.h"

#include <algorithm>

#include "platform/core/TextCompare.h"
#include "platform/core/UpdateScope.h"

namespace halvix {

HALVIX_PUBLISHED(TStringList, TStrings);

TStringList::~TStringList() {
    // No notifications while the list goes away.
    OnChanging = nullptr;
    OnChange = nullptr;
}

void TStringList::CheckIndex(int Index, int Limit) const {
    if (Index < 0 || Index > Limit) throw EListError::IndexOutOfBounds(Index);
}

std::string TStringList::Get(int Index) const {
    CheckIndex(Index, Count() - 1);
    return FList[size_t(Index)];
}

void TStringList::Put(int Index, const std::string& S) {
    CheckIndex(Index, Count() - 1);
    Changing();
    FList[size_t(Index)] = S;
    Changed();
}

void TStringList::Insert(int Index, const std::string& S) {
    CheckIndex(Index, Count());
    Changing();
    FList.insert(FList.begin() + Index, S);
    Changed();
}

void TStringList::Delete(int Index) {
    CheckIndex(Index, Count() - 1);
    Changing();
    FList.erase(FList.begin() + Index);
    Changed();
}

void TStringList::Clear() {
    if (FList.empty()) return;
    Changing();
    FList.clear();
    Changed();
}

void TStringList::SetText(std::string_view Value) {
    // One notification for the whole replacement.
    TUpdateScope update(*this);
    TStrings::SetText(Value);
}

void TStringList::Assign(const TPersistent* Source) {
    TUpdateScope update(*this);
    TStrings::Assign(Source);
}

void TStringList::Sort() {
    Changing();
    std::stable_sort(FList.begin(), FList.end(),
                     [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    Changed();
}

void TStringList::SetUpdateState(bool Updating) {
    if (Updating)
        Changing();
    else
        Changed();
}

void TStringList::Changing() {
    if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::Changed() {
    if (UpdateCount() == 0 && OnChange) OnChange(this);
}

} // namespace halvix
