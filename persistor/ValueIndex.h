// TValueIndex: finds the first line of a path in the value list without scanning the
// list, for the length of one transfer. It changes the list only as TStrings' own
// Add and SetValues would, keeps itself in step with those changes, and is rebuilt after
// any change that others make meanwhile (it listens to the list's OnChange, passing each
// report on to the handler that was there before).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/PlaceIndex.h"
#include "platform/core/StringList.h"

namespace halvix {

class TValueIndex {
public:
    explicit TValueIndex(TStringList& list);
    ~TValueIndex();
    TValueIndex(const TValueIndex&) = delete;
    TValueIndex& operator=(const TValueIndex&) = delete;

    // As the list's IndexOfName, Values, SetValues and Add.
    int IndexOfName(std::string_view name);
    std::string Values(std::string_view name);
    void SetValues(std::string_view name, const std::string& value);
    void Add(const std::string& line);

private:
    void Rebuild();
    void Note(int index);
    int Find(size_t hash, std::string_view name) const;
    // The name of a line that has one: the text before its first "=".
    std::string_view NameAt(int index) const;

    TStringList& FList;
    TNotifyEvent FPreviousOnChange;
    TPlaceIndex FFirst; // by folded name: the first line of that name
    bool FValid = false;
    bool FOwnChange = false;
};

} // namespace halvix
