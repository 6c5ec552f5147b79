/*
 * Builds the name=value view, the whole-text view, file access and copying on the few storage
 * methods that a descendant provides. Changes of several steps run inside a TUpdateScope, so that
 * a descendant can report them as one through SetUpdateState.
 */
#include "platform/core/Strings.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "platform/core/Files.h"
#include "platform/core/TextCompare.h"
#include "platform/core/UpdateScope.h"

namespace halvix {

HALVIX_PUBLISHED(TStrings, TPersistent);

void TStrings::Put(int index, const std::string& s) {
    TUpdateScope update(*this);
    // Deleting the last line leaves index equal to Count(), so a descendant's Insert has to accept
    // that index.
    Delete(index);
    Insert(index, s);
}

int TStrings::Add(const std::string& s) {
    int index = Count();
    Insert(index, s);
    return index;
}

void TStrings::AddStrings(const TStrings& strings) {
    TUpdateScope update(*this);
    for (int i = 0; i < strings.Count(); ++i) Add(strings.Get(i));
}

int TStrings::IndexOf(std::string_view s) const {
    for (int i = 0; i < Count(); ++i)
        if (SameText(Get(i), s)) return i;
    return -1;
}

int TStrings::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        std::string line = Get(i);
        size_t eq = line.find('=');
        // A line without "=" has no name and is passed over, even when the name sought is empty.
        if (eq != std::string::npos && SameText(std::string_view(line).substr(0, eq), name)) return i;
    }
    return -1;
}

std::string TStrings::Names(int index) const {
    std::string line = Get(index);
    size_t eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

std::string TStrings::ValueFromIndex(int index) const {
    std::string line = Get(index);
    size_t eq = line.find('=');
    // Only the first "=" divides: "a=b=c" has the name "a" and the value "b=c".
    return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

std::string TStrings::Values(std::string_view name) const {
    int i = IndexOfName(name);
    // A missing name and an empty value look the same to the caller.
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStrings::SetValues(std::string_view name, const std::string& value) {
    int i = IndexOfName(name);
    if (!value.empty()) {
        // A replaced line takes the caller's spelling of the name, as the search disregards case.
        std::string line = std::string(name) + "=" + value;
        if (i < 0)
            Add(line);
        else
            Put(i, line);
    } else if (i >= 0) {
        Delete(i);
    }
}

std::string TStrings::Text() const {
    std::string result;
    // The last line gets its break too; ForEachLine makes no extra line of it, so SetText restores
    // the same count.
    for (int i = 0; i < Count(); ++i) result.append(Get(i)).append("\r\n");
    return result;
}

void TStrings::SetText(std::string_view value) {
    TUpdateScope update(*this);
    Clear();
    ForEachLine(value, [this](std::string_view line) { Add(std::string(line)); });
}

void TStrings::LoadFromFile(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) throw EFOpenError(fileName);
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) throw EFOpenError(fileName);
    // The text ends at the first NUL byte, as a file read as text does.
    size_t nul = content.find('\0');
    if (nul != std::string::npos) content.resize(nul);
    SetText(content);
}

void TStrings::SaveToFile(const std::string& fileName) const {
    try {
        ReplaceFile(fileName, Text());
    } catch (const Exception&) { // the list's callers know one error for every failed save
        throw EFCreateError(fileName);
    }
}

void TStrings::BeginUpdate() {
    // The call comes before the count rises, so an override still sees 0.
    if (FUpdateCount == 0) SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate() {
    // The count falls before the call, so the override sees 0 again. An EndUpdate without a
    // BeginUpdate does nothing.
    if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

// Compares exactly, case included, unlike IndexOf.
bool TStrings::Equals(const TStrings& other) const {
    if (Count() != other.Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (Get(i) != other.Get(i)) return false;
    return true;
}

void TStrings::Assign(const TPersistent* source) {
    if (auto* strings = dynamic_cast<const TStrings*>(source)) {
        // Has to come before Clear, which would empty the source as well.
        if (strings == this) return;
        TUpdateScope update(*this);
        Clear();
        AddStrings(*strings);
        return;
    }
    TPersistent::Assign(source);
}

} // namespace halvix
