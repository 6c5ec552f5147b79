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

TValueIndex::TValueIndex(TStringList& List) : FList(List), FPreviousOnChange(List.OnChange) {
    FList.OnChange = [this](TObject* Sender) {
        if (!FOwnChange) FValid = false;
        if (FPreviousOnChange) FPreviousOnChange(Sender);
    };
}

TValueIndex::~TValueIndex() { FList.OnChange = FPreviousOnChange; }

// Lines without "=" have no name and are never found by name.
void TValueIndex::Note(const std::string& Line, int Index) {
    const size_t equals = Line.find('=');
    if (equals != std::string::npos)
        FFirst.try_emplace(LowerCase(std::string_view(Line).substr(0, equals)), Index);
}

void TValueIndex::Rebuild() {
    FFirst.clear();
    for (int i = 0; i < FList.Count(); ++i) Note(FList.Strings(i), i);
    FValid = true;
}

int TValueIndex::IndexOfName(std::string_view Name) {
    if (!FValid) Rebuild();
    const auto it = FFirst.find(LowerCase(Name));
    return it == FFirst.end() ? -1 : it->second;
}

std::string TValueIndex::Values(std::string_view Name) {
    const int i = IndexOfName(Name);
    return i < 0 ? std::string() : FList.ValueFromIndex(i);
}

void TValueIndex::Add(const std::string& Line) {
    int index;
    {
        TOwnChange own(FOwnChange);
        index = FList.Add(Line);
    }
    if (FValid) Note(Line, index);
}

void TValueIndex::SetValues(std::string_view Name, const std::string& Value) {
    const int i = IndexOfName(Name);
    const std::string line = std::string(Name) + "=" + Value;
    if (Value.empty()) {
        if (i >= 0) FList.Delete(i); // the later lines move up: the index is rebuilt
    } else if (i < 0) {
        Add(line);
    } else {
        TOwnChange own(FOwnChange); // the line keeps its name, so its place in the index stays
        FList.Put(i, line);
    }
}

} // namespace halvix
