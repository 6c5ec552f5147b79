#include "platform/core/PlaceIndex.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/TextCompare.h"

namespace halvix {

namespace {
constexpr size_t FirstSize = 16;
} // namespace

void TPlaceIndex::Clear() {
    if (FCount == 0) return;
    std::fill(FSlots.begin(), FSlots.end(), TSlot{});
    FCount = 0;
}

void TPlaceIndex::Insert(size_t hash, int place) {
    // At most three quarters full, so that a search meets an empty slot soon.
    if ((FCount + 1) * 4 > FSlots.size() * 3) {
        std::vector<TSlot> old(std::max(FirstSize, FSlots.size() * 2));
        old.swap(FSlots);
        FMask = FSlots.size() - 1;
        FCount = 0;
        for (const TSlot& slot : old)
            if (slot.Place >= 0) Insert(slot.Hash, slot.Place);
    }
    size_t i = hash & FMask;
    while (FSlots[i].Place >= 0) i = (i + 1) & FMask;
    FSlots[i] = {hash, place};
    ++FCount;
}

size_t FoldedHash(std::string_view text) {
    uint64_t hash = 14695981039346656037u; // FNV-1a
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(LoCase(c))) * 1099511628211u;
    return static_cast<size_t>(hash ^ (hash >> 32));
}

size_t PointerHash(const void* pointer) {
    const uint64_t hash = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer)) * 0x9E3779B97F4A7C15u;
    return static_cast<size_t>(hash ^ (hash >> 32));
}

} // namespace halvix
