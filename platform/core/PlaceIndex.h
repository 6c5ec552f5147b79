// TPlaceIndex: finds the first place of an item in a list that keeps its items itself, by a
// hash of the item. The table holds only places and hashes (open addressing, probed in
// turn), so noting places and emptying it allocate nothing once it has grown. The list
// says what a match is; the index never sees an item.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace halvix {

class TPlaceIndex {
public:
    // Forgets every place, keeping the table's memory.
    void Clear();
    // Makes room for this many places at once, rather than growing step by step.
    void Reserve(size_t count);

    // The first place noted with this hash that matchesAt(place) accepts; -1 when none.
    template <class Matches>
    int Find(size_t hash, Matches matchesAt) const {
        if (FCount == 0) return -1;
        for (size_t i = hash & FMask;; i = (i + 1) & FMask) {
            const TSlot& slot = FSlots[i];
            if (slot.Place < 0) return -1;
            if (slot.Hash == hash && matchesAt(slot.Place)) return slot.Place;
        }
    }

    // Notes place, unless an earlier place of the same item is noted: the first one stays.
    // True when place was noted.
    template <class Matches>
    bool NoteFirst(size_t hash, int place, Matches matchesAt) {
        if (Find(hash, matchesAt) >= 0) return false;
        Insert(hash, place);
        return true;
    }

private:
    struct TSlot {
        size_t Hash = 0;
        int Place = -1; // -1: empty
    };
    void Insert(size_t hash, int place);
    void Resize(size_t slots);

    std::vector<TSlot> FSlots;
    size_t FMask = 0;
    size_t FCount = 0;
};

// The hash of a text as SameText compares it: the same for texts that differ only in case.
size_t FoldedHash(std::string_view text);
size_t PointerHash(const void* pointer);

} // namespace halvix
