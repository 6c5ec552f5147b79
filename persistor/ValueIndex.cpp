/*
 * Looks up value-list lines by name through a hash of the case-folded name, each entry holding the
 * place of the first line so named. The index is built at the first lookup after it became
 * invalid, so a run of outside changes costs one rebuild. An append or a replacement made here
 * keeps it valid, while a deletion moves later lines and drops it.
 */
#include "persistor/ValueIndex.h"

#include "platform/core/TextCompare.h"

namespace halvix {

namespace {
// Marks the list's changes made meanwhile as the index's own.
struct TOwnChange {
    bool& Flag;
    explicit TOwnChange(bool& flag) : Flag(flag) { Flag = true; }
    // Clearing in the destructor means an exception from the list cannot leave later outside
    // changes taken for the index's own.
    ~TOwnChange() { Flag = false; }
};
} // namespace

TValueIndex::TValueIndex(TStringList& list) : FList(list), FPreviousOnChange(list.OnChange) {
    FList.OnChange = [this](TObject* sender) {
        if (!FOwnChange) FValid = false;
        if (FPreviousOnChange) FPreviousOnChange(sender);
    };
}

// The installed handler captures this, so it must come off here; the list therefore has to outlive
// the index.
TValueIndex::~TValueIndex() { FList.OnChange = FPreviousOnChange; }

std::string_view TValueIndex::NameAt(int index) const {
    const std::string_view line = FList.Line(index);
    return line.substr(0, line.find('='));
}

int TValueIndex::Find(size_t hash, std::string_view name) const {
    // Equal hashes do not prove equal names, so SameText decides on each candidate.
    return FFirst.Find(hash, [&](int place) { return SameText(NameAt(place), name); });
}

// Lines without "=" have no name and are never found by name.
void TValueIndex::Note(int index) {
    const std::string_view line = FList.Line(index);
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    const std::string_view name = line.substr(0, equals);
    FFirst.NoteFirst(FoldedHash(name), index, [&](int place) { return SameText(NameAt(place), name); });
}

void TValueIndex::Rebuild() {
    FFirst.Clear();
    FFirst.Reserve(size_t(FList.Count()));
    // Ascending order lets the first line win: of "Left=1" at place 0 and "left=2" at place 1,
    // only place 0 is kept.
    for (int i = 0; i < FList.Count(); ++i) Note(i);
    FValid = true;
}

int TValueIndex::IndexOfName(std::string_view name) {
    if (!FValid) Rebuild();
    return Find(FoldedHash(name), name);
}

std::string TValueIndex::Values(std::string_view name) {
    const int i = IndexOfName(name);
    if (i < 0) return {};
    const std::string& line = FList.Line(i);
    return line.substr(line.find('=') + 1);
}

void TValueIndex::Add(const std::string& line) {
    int index;
    {
        TOwnChange own(FOwnChange);
        index = FList.Add(line);
    }
    // An invalid index is left alone, as the next lookup rebuilds it with this line included.
    if (FValid) Note(index);
}

void TValueIndex::SetValues(std::string_view name, const std::string& value) {
    const int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0) FList.Delete(i); // the later lines move up: the index is rebuilt
        return;
    }
    std::string line;
    line.reserve(name.size() + 1 + value.size());
    line.append(name).append(1, '=').append(value);
    if (i < 0) {
        Add(line);
    } else {
        TOwnChange own(FOwnChange); // the line keeps its name, so its place in the index stays
        FList.Put(i, line);
    }
}

} // namespace halvix
