// TList: an ordered list of untyped pointers (the persistor's list of objects already
// walked). A long list answers IndexOf through an index of first places, kept up by Add
// and made anew after any other change.
#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/PlaceIndex.h"

namespace halvix {

class TList : public TObject {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    int Add(void* item);
    void Insert(int index, void* item);
    void Delete(int index);
    // Removes the first occurrence; returns its index, -1 when absent.
    int Remove(void* item);
    int IndexOf(const void* item) const;
    void Clear();
    int Count() const { return static_cast<int>(FList.size()); }
    // Raises EListError for an index outside the list.
    void* Items(int index) const;
    void SetItems(int index, void* item);

private:
    void CheckIndex(int index, int limit) const;
    void DropIndex();
    void Note(int index) const;
    std::vector<void*> FList;
    mutable TPlaceIndex FFirst; // the items' first places, once built
    mutable bool FIndexed = false;
};

} // namespace halvix
