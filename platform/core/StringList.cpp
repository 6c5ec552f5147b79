/*
 * Keeps the lines in a vector and calls Changing before and Changed after a modification. Inside
 * an update batch both stay silent, and SetUpdateState makes the one pair of calls for the whole
 * batch.
 */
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

// The limit is inclusive: Insert passes Count() so that it can append, the others Count() - 1,
// which is -1 for an empty list and refuses every index.
void TStringList::CheckIndex(int index, int limit) const {
    if (index < 0 || index > limit) throw EListError::IndexOutOfBounds(index);
}

std::string TStringList::Get(int index) const { return Line(index); }

const std::string& TStringList::Line(int index) const {
    CheckIndex(index, Count() - 1);
    return FList[size_t(index)];
}

void TStringList::Put(int index, const std::string& s) {
    CheckIndex(index, Count() - 1);
    // Comes after the index test, so a refused call reports nothing.
    Changing();
    FList[size_t(index)] = s;
    Changed();
}

void TStringList::Insert(int index, const std::string& s) {
    CheckIndex(index, Count());
    Changing();
    FList.insert(FList.begin() + index, s);
    Changed();
}

void TStringList::Delete(int index) {
    CheckIndex(index, Count() - 1);
    Changing();
    FList.erase(FList.begin() + index);
    Changed();
}

void TStringList::Clear() {
    // Clearing an empty list is no change and is not reported.
    if (FList.empty()) return;
    Changing();
    FList.clear();
    Changed();
}

void TStringList::SetText(std::string_view value) {
    // One notification for the whole replacement.
    TUpdateScope update(*this);
    TStrings::SetText(value);
}

void TStringList::SetLines(std::vector<std::string> lines) {
    TUpdateScope update(*this);
    FList = std::move(lines);
}

void TStringList::Assign(const TPersistent* source) {
    TUpdateScope update(*this);
    TStrings::Assign(source);
}

void TStringList::Sort() {
    Changing();
    std::stable_sort(FList.begin(), FList.end(),
                     [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    Changed();
}

// TStrings calls this while the count is still, or again, 0, so the tests in Changing and Changed
// let the outermost calls through.
void TStringList::SetUpdateState(bool updating) {
    if (updating)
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
