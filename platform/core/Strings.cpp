#include "platform/core/Strings.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/core/TextCompare.h"
#include "platform/core/UpdateScope.h"

namespace halvix {

HALVIX_PUBLISHED(TStrings, TPersistent);

void TStrings::Put(int Index, const std::string& S) {
    TUpdateScope update(*this);
    Delete(Index);
    Insert(Index, S);
}

int TStrings::Add(const std::string& S) {
    int index = Count();
    Insert(index, S);
    return index;
}

void TStrings::AddStrings(const TStrings& Strings) {
    TUpdateScope update(*this);
    for (int i = 0; i < Strings.Count(); ++i) Add(Strings.Get(i));
}

int TStrings::IndexOf(std::string_view S) const {
    for (int i = 0; i < Count(); ++i)
        if (SameText(Get(i), S)) return i;
    return -1;
}

int TStrings::IndexOfName(std::string_view Name) const {
    for (int i = 0; i < Count(); ++i) {
        std::string line = Get(i);
        size_t eq = line.find('=');
        if (eq != std::string::npos && SameText(std::string_view(line).substr(0, eq), Name)) return i;
    }
    return -1;
}

std::string TStrings::Names(int Index) const {
    std::string line = Get(Index);
    size_t eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

std::string TStrings::ValueFromIndex(int Index) const {
    std::string line = Get(Index);
    size_t eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

std::string TStrings::Values(std::string_view Name) const {
    int i = IndexOfName(Name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStrings::SetValues(std::string_view Name, const std::string& Value) {
    int i = IndexOfName(Name);
    if (!Value.empty()) {
        std::string line = std::string(Name) + "=" + Value;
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
    for (int i = 0; i < Count(); ++i) result += Get(i) + "\r\n";
    return result;
}

void TStrings::SetText(std::string_view Value) {
    TUpdateScope update(*this);
    Clear();
    size_t p = 0;
    while (p < Value.size()) {
        size_t end = Value.find_first_of("\r\n", p);
        if (end == std::string_view::npos) end = Value.size();
        Add(std::string(Value.substr(p, end - p)));
        p = end;
        if (p < Value.size() && Value[p] == '\r') ++p;
        if (p < Value.size() && Value[p] == '\n') ++p;
    }
}

void TStrings::LoadFromFile(const std::string& FileName) {
    std::ifstream file(FileName, std::ios::binary);
    if (!file) throw EFOpenError(FileName);
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) throw EFOpenError(FileName);
    // The text ends at the first NUL byte, as a file read as text does.
    size_t nul = content.find('\0');
    if (nul != std::string::npos) content.resize(nul);
    SetText(content);
}

void TStrings::SaveToFile(const std::string& FileName) const {
    // Written beside the target and renamed over it, so a failed write leaves the old file.
    std::string temporary = FileName + ".tmp~";
    std::string text = Text();
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) throw EFCreateError(FileName);
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), FileName.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw EFCreateError(FileName);
    }
}

void TStrings::BeginUpdate() {
    if (FUpdateCount == 0) SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate() {
    if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

bool TStrings::Equals(const TStrings& Other) const {
    if (Count() != Other.Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (Get(i) != Other.Get(i)) return false;
    return true;
}

void TStrings::Assign(const TPersistent* Source) {
    if (auto* source = dynamic_cast<const TStrings*>(Source)) {
        if (source == this) return;
        TUpdateScope update(*this);
        Clear();
        AddStrings(*source);
        return;
    }
    TPersistent::Assign(Source);
}

} // namespace halvix
