#include "persistor/ValueIndex.h"

#include "platform/core/TextCompare.h"

namespace halvix {

namespace {
// Marks the list's changes made meanwhile as the index's own.
struct TOwnChange {
    bool& Flag;
    explicit TOwnChange(bool& flag) : Flag(flag) { Flag = true; }
    ~TOwnChange() { Flag = false; }
};
} // namespace

TValueIndex::TValueIndex(TStringList& list) : FList(list), FPreviousOnChange(list.OnChange) {
    FList.OnChange = [this](TObject* sender) {
        if (!FOwnChange) FValid = false;
        if (FPreviousOnChange) FPreviousOnChange(sender);
    };
}

TValueIndex::~TValueIndex() { FList.OnChange = FPreviousOnChange; }

// Lines without "=" have no name and are never found by name.
void TValueIndex::Note(const std::string& line, int index) {
    const size_t equals = line.find('=');
    if (equals != std::string::npos)
        FFirst.try_emplace(LowerCase(std::string_view(line).substr(0, equals)), index);
}

void TValueIndex::Rebuild() {
    FFirst.clear();
    for (int i = 0; i < FList.Count(); ++i) Note(FList.Strings(i), i);
    FValid = true;
}

int TValueIndex::IndexOfName(std::string_view name) {
    if (!FValid) Rebuild();
    const auto it = FFirst.find(LowerCase(name));
    return it == FFirst.end() ? -1 : it->second;
}

std::string TValueIndex::Values(std::string_view name) {
    const int i = IndexOfName(name);
    return i < 0 ? std::string() : FList.ValueFromIndex(i);
}

void TValueIndex::Add(const std::string& line) {
    int index;
    {
        TOwnChange own(FOwnChange);
        index = FList.Add(line);
    }
    if (FValid) Note(line, index);
}

void TValueIndex::SetValues(std::string_view name, const std::string& value) {
    const int i = IndexOfName(name);
    const std::string line = std::string(name) + "=" + value;
    if (value.empty()) {
        if (i >= 0) FList.Delete(i); // the later lines move up: the index is rebuilt
    } else if (i < 0) {
        Add(line);
    } else {
        TOwnChange own(FOwnChange); // the line keeps its name, so its place in the index stays
        FList.Put(i, line);
    }
}

} // namespace halvix
